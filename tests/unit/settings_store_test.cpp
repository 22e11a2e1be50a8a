#include "FreshSettings.h"
#include "ScratchFolder.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Each test starts from an empty map and a settings folder of its own.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { TheSettings().clear(); }
    void TearDown() override { TheSettings().clear(); }

    std::filesystem::path SettingsFile() const { return scratch / "Lumora" / "Lumora.xml"; }

    void InitWithFile(const std::string& bytes)
    {
        std::filesystem::create_directories(scratch / "Lumora");
        WriteBytes(SettingsFile(), bytes);
        InitSettings();
    }

    ScratchFolder scratch;
    ScopedEnv configHome{kSettingsHomeVariable, scratch.Path().string()};
};

TEST_F(SettingsStoreTest, FirstQuitOfAFreshInstallationWritesTheTenLines)
{
    InitSettings();
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "Lumora"));
    EXPECT_EQ(TheSettings(), freshSettings);
    EXPECT_EQ(SettingsFilePath(), WxPath(SettingsFile()));

    SetSetting(setting::lastStart, "1781560800");
    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_EQ(ReadBytes(SettingsFile()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<config>\n"
              "  <alwaysOnTop>false</alwaysOnTop>\n"
              "  <darkBackground>false</darkBackground>\n"
              "  <favoriteBible>2</favoriteBible>\n"
              "  <fontSize>5</fontSize>\n"
              "  <lastStart>1781560800</lastStart>\n"
              "  <startMinimized>false</startMinimized>\n"
              "  <startTime>0:0</startTime>\n"
              "</config>\n");
}

TEST_F(SettingsStoreTest, SettingsFolderIsCreatedWithItsParents)
{
    ScopedEnv deeper(kSettingsHomeVariable, (scratch / "home" / ".config").string());
    InitSettings();
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "home" / ".config" / "Lumora"));
    EXPECT_TRUE(SaveSettingsFile());

    // Removed while the program ran: the save brings it back.
    std::filesystem::remove_all(scratch / "home");
    EXPECT_TRUE(SaveSettingsFile());
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "home" / ".config" / "Lumora" / "Lumora.xml"));
}

TEST_F(SettingsStoreTest, ValuesAreEscapedAndEmptyValuesKeepBothTags)
{
    const SettingsMap settings = {{"a", wxString::FromUTF8("x & <y> \"q\" \xC3\xA9")}, {"b", ""}};
    EXPECT_EQ(SettingsFileText(settings), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                          "<config>\n"
                                          "  <a>x &amp; &lt;y&gt; \"q\" \xC3\xA9</a>\n"
                                          "  <b></b>\n"
                                          "</config>\n");
}

TEST_F(SettingsStoreTest, KeysSortByCodeUnitsCapitalsFirst)
{
    const SettingsMap settings = {{"b", "1"}, {"B", "2"}, {"a", "3"}, {"Z", "4"}};
    EXPECT_EQ(SettingsFileText(settings), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                          "<config>\n"
                                          "  <B>2</B>\n"
                                          "  <Z>4</Z>\n"
                                          "  <a>3</a>\n"
                                          "  <b>1</b>\n"
                                          "</config>\n");
}

TEST_F(SettingsStoreTest, LoadRules)
{
    InitWithFile("<?xml version=\"1.0\"?>\n"
                 "<settings>\n"
                 "  <fontSize>9</fontSize>\n"
                 "  <darkBackground>true</darkBackground>\n"
                 "  <fontSize>11</fontSize>\n"
                 "  <startTime><![CDATA[7:5 <early> & soon]]></startTime>\n"
                 "  <alwaysOnTop><inner>true</inner></alwaysOnTop>\n"
                 "  <futureKey flavour=\"x\">kept &amp; well</futureKey>\n"
                 "  <!-- a note of the user -->\n"
                 "</settings>\n");
    SettingsMap expected = freshSettings;
    expected["fontSize"] = "11";                         // the later duplicate wins
    expected["darkBackground"] = "true";
    expected["startTime"] = "7:5 <early> & soon";        // CDATA text
    expected["alwaysOnTop"] = "";                        // nested elements give nothing
    expected["futureKey"] = "kept & well";               // unknown keys stay; attributes are ignored
    EXPECT_EQ(TheSettings(), expected);

    ASSERT_TRUE(SaveSettingsFile());
    EXPECT_EQ(ReadBytes(SettingsFile()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<config>\n"
              "  <alwaysOnTop></alwaysOnTop>\n"
              "  <darkBackground>true</darkBackground>\n"
              "  <favoriteBible>2</favoriteBible>\n"
              "  <fontSize>11</fontSize>\n"
              "  <futureKey>kept &amp; well</futureKey>\n"
              "  <startMinimized>false</startMinimized>\n"
              "  <startTime>7:5 &lt;early&gt; &amp; soon</startTime>\n"
              "</config>\n");
}

TEST_F(SettingsStoreTest, DeclaredEncodingIsHonoured)
{
    InitWithFile("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<config><name>Andr\xE9s</name></config>\n");
    EXPECT_EQ(TheSettings()["name"], wxString::FromUTF8("Andr\xC3\xA9s"));
}

TEST_F(SettingsStoreTest, SavedFileReadsBackTheSame)
{
    InitSettings();
    SetSetting(setting::startTime, "7:5");
    TheSettings()["odd"] = wxString::FromUTF8("\"<&>\" \xC5\x91 \t end");
    TheSettings()["empty"] = "";
    const SettingsMap saved = TheSettings();
    ASSERT_TRUE(SaveSettingsFile());
    TheSettings().clear();
    InitSettings();
    EXPECT_EQ(TheSettings(), saved);
}

TEST_F(SettingsStoreTest, BooleansAreTrueOnlyForTrueInAnyCaseWithTrailingBlanks)
{
    const std::vector<std::pair<wxString, bool>> cases = {
        {"true", true},   {"True", true},   {"TRUE", true},  {"true ", true}, {"true\t \n", true},
        {" true", false}, {"1", false},     {"yes", false},  {"", false},     {"false", false},
        {"truee", false}, {"tr ue", false},
    };
    for (const auto& [value, expected] : cases)
    {
        SetSetting(setting::alwaysOnTop, value);
        EXPECT_EQ(GetSettingBool(setting::alwaysOnTop), expected) << "value '" << value << "'";
    }
}

TEST_F(SettingsStoreTest, IntegersAreTheDecimalPrefixHeldTo32Bits)
{
    const std::vector<std::pair<wxString, int>> cases = {
        {"", 0},
        {"12px", 12},
        {"7abc", 7},
        {"  42", 42},
        {"-5", -5},
        {"+8", 8},
        {"abc", 0},
        {"- 5", 0},
        {"0x1A", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const auto& [value, expected] : cases)
    {
        SetSetting(setting::fontSize, value);
        EXPECT_EQ(GetSettingInt(setting::fontSize), expected) << "value '" << value << "'";
    }
}

TEST_F(SettingsStoreTest, ReadingAMissingKeyAddsItEmpty)
{
    InitSettings();
    EXPECT_EQ(GetSettingInt64(setting::lastStart), 0);
    EXPECT_FALSE(GetSettingBool(FlagSetting{"neverSet", false}));
    ASSERT_EQ(TheSettings().count(setting::lastStart.name), 1u);
    EXPECT_EQ(TheSettings()[setting::lastStart.name], "");
    ASSERT_TRUE(SaveSettingsFile());
    const std::string text = ReadBytes(SettingsFile());
    EXPECT_NE(text.find("  <lastStart></lastStart>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  <neverSet></neverSet>\n"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, StartTimeIsTodayAtHourAndMinute)
{
    const wxDateTime now(16, wxDateTime::Dec, 2026, 14, 37, 12, 345);
    auto at = [](int hour, int minute) { return wxDateTime(16, wxDateTime::Dec, 2026, hour, minute); };
    const std::vector<std::pair<wxString, wxDateTime>> cases = {
        {"7:5", at(7, 5)},     {"0:0", at(0, 0)},   {":30", at(0, 30)},   {"23:59", at(23, 59)},
        {"07:05", at(7, 5)},   {"x:y", at(0, 0)},   {"7:5:9", at(7, 5)},  {"8pm:15min", at(8, 15)},
        // Hand-edited values beyond the day are held to it.
        {"25:70", at(23, 59)}, {"-3:-1", at(0, 0)},
    };
    for (const auto& [value, expected] : cases)
    {
        SetSetting(setting::startTime, value);
        const wxDateTime result = TodayAtStartTime(now);
        EXPECT_EQ(result, expected) << "value '" << value << "' gave " << result.FormatISOCombined();
        EXPECT_EQ(result.GetSecond(), 0);
        EXPECT_EQ(result.GetMillisecond(), 0);
    }
}

TEST_F(SettingsStoreTest, StartTimeWithoutColonIsNow)
{
    for (const wxString value : {"12", "", "7.5"})
    {
        SetSetting(setting::startTime, value);
        const wxDateTime now(16, wxDateTime::Dec, 2026, 23, 59, 58, 999);
        EXPECT_EQ(TodayAtStartTime(now), now) << "value '" << value << "'";
    }
}

}
