#include "GuiTestSupport.h"
#include "LumoraProbe.h"
#include "ScratchFolder.h"
#include "settings/SettingsStore.h"
#include "ui/Lumora.h"
#include "ui/StartRules.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

namespace {

// A first start in a fresh settings folder, as the user starts it and as log-on starts it.
class MainWindowStart : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        TheSettings().clear();
        startedByAutostart = GetParam();
    }
    void TearDown() override
    {
        startedByAutostart = false;
        TheSettings().clear();
    }

    ScratchFolder scratch;
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path().string()};
};

TEST_P(MainWindowStart, ConstructsTheWindowHidden)
{
    LumoraProbe window;
    {
        // As start-up does: the window is built under the Hungarian locale when there is one.
        wxLocale locale;
        locale.Init(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN) ? wxLANGUAGE_HUNGARIAN : wxLANGUAGE_DEFAULT,
                    wxLOCALE_LOAD_DEFAULT);
        window = LumoraProbe::NewWindow();
    }
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(wxPendingDelete.Member(window)) << "a first start must not end at the daily gate";
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetId(), ID_LUMORA_FRAME);
    EXPECT_EQ(window->GetTitle(), "Lumora");
    // The settings store was set up first, in the scratch folder.
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "Lumora"));
    EXPECT_EQ(SettingsFilePath(), WxPath(scratch / "Lumora" / "Lumora.xml"));
    EXPECT_EQ(TheSettings()[setting::fontSize.name], "5");
    if (!wxPendingDelete.Member(window))
        delete window;
}

INSTANTIATE_TEST_SUITE_P(StartModes, MainWindowStart, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ByAutostart" : "ByTheUser";
                         });

// Setup generates the Hungarian locale; start-up builds the window under it.
TEST(HungarianLocale, IsAvailableAndNamesTheWeekdaysInHungarian)
{
    ASSERT_TRUE(wxLocale::IsAvailable(wxLANGUAGE_HUNGARIAN));
    wxLocale locale;
    locale.Init(wxLANGUAGE_HUNGARIAN, wxLOCALE_LOAD_DEFAULT);
    EXPECT_EQ(wxDateTime::GetWeekDayName(wxDateTime::Mon), wxString::FromUTF8("h\xC3\xA9tf\xC5\x91"));
}

}
