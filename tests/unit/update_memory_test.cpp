// One try of an offered version a day, remembered beside the settings file and never in it.
#include "UpdateTestSupport.h"

#include "settings/SettingsStore.h"
#include "update/UpdateMemory.h"

#include <gtest/gtest.h>

using namespace updatetest;

namespace {

// Builds a local time at half past the given hour on the given day of one fixed month and year, so
// the cases differ only by day and hour; day 17, hour 8 gives 08:30.
wxDateTime LocalTime(int day, int hour)
{
    return wxDateTime(day, wxDateTime::Dec, 2026, hour, 30);
}

// Points the settings folder at a scratch folder for the life of the object.
struct ScratchConfigHome
{
    ScratchDir dir;
    // Declared after dir so that it is initialised from a folder that already exists; members are
    // destroyed in reverse order, so this is released before the folder.
    ScopedEnv env{"XDG_CONFIG_HOME", dir.path().string()};
};

} // namespace

TEST(UpdateMemory, ATryCountsForExactlyThatVersionOnThatLocalDay)
{
    const std::string text = UpdateMemoryText(wxString::FromUTF8("2.0.2"), LocalTime(17, 8));
    EXPECT_EQ(text, "2026-12-17\n2.0.2");
    struct Case
    {
        const char* name;
        const char* offered;
        wxDateTime now;
        bool tried;
    };
    // The late-night case shows that days are compared by calendar, not as 24-hour spans: 08:30
    // and 23:30 on day 17 match, but 00:30 on day 18 does not, though it is under 17 hours later.
    // The offered text is compared exactly, so a blank or a line break added to it makes another
    // version.
    const std::vector<Case> cases = {
        {"same day, late at night", "2.0.2", LocalTime(17, 23), true},
        {"next day", "2.0.2", LocalTime(18, 0), false},
        {"another version", "2.0.3", LocalTime(17, 9), false},
        {"a trailing blank is another version", "2.0.2 ", LocalTime(17, 9), false},
        {"a line break after it too", "2.0.2\n", LocalTime(17, 9), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordsTryToday(text, wxString::FromUTF8(c.offered), c.now), c.tried) << c.name;
    // Here the line break is part of the remembered text as well as the offered text, so the two
    // match.
    EXPECT_TRUE(RecordsTryToday(UpdateMemoryText("2.0.2\n", LocalTime(17, 8)), "2.0.2\n", LocalTime(17, 9)))
        << "any version text is kept byte for byte";
    // An empty memory text never counts as a try.
    EXPECT_FALSE(RecordsTryToday("", "2.0.2", LocalTime(17, 9)));
}

TEST(UpdateMemory, LivesInAFileOfItsOwnBesideTheSettingsFile)
{
    ScratchConfigHome home;
    InitSettings();
    const fs::path settings = SettingsFilePath().ToStdString();
    // Known bytes are written first so the final comparison can show that remembering a try leaves
    // this file unchanged.
    WriteAll(settings, {'<', 'c', 'o', 'n', 'f', 'i', 'g', '/', '>', '\n'});
    const std::vector<char> settingsBytes = ReadAll(settings);

    // The scratch home starts with nothing remembered.
    EXPECT_FALSE(TriedToday("2.0.2", LocalTime(17, 8)));
    RememberTry("2.0.2", LocalTime(17, 8));
    EXPECT_TRUE(TriedToday("2.0.2", LocalTime(17, 20)));
    EXPECT_FALSE(TriedToday("2.0.2", LocalTime(18, 8)));
    EXPECT_EQ(fs::path(UpdateMemoryPath().ToStdString()).parent_path(), settings.parent_path());
    EXPECT_TRUE(ReadAll(settings) == settingsBytes) << "the settings file is not touched";
}
