#include "ScratchFolder.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Platform, ConfigFoldersFollowXdgConfigHomeAndFallBackToHome)
{
    ScratchFolder scratch;
    ScopedEnv home("HOME", (scratch / "home").string());
    {
        ScopedEnv config("XDG_CONFIG_HOME", (scratch / "cfg").string());
        EXPECT_EQ(platform::SettingsFolder(), WxPath(scratch / "cfg" / "Lumora"));
        EXPECT_EQ(platform::UserAutostartFolder(), WxPath(scratch / "cfg" / "autostart"));
    }
    for (const char* ignored : {"", "relative/cfg"})
    {
        ScopedEnv config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(platform::SettingsFolder(), WxPath(scratch / "home" / ".config" / "Lumora")) << ignored;
        EXPECT_EQ(platform::UserAutostartFolder(), WxPath(scratch / "home" / ".config" / "autostart"));
    }
}

TEST(Platform, MachineAutostartFoldersComeFromXdgConfigDirs)
{
    {
        ScopedEnv dirs("XDG_CONFIG_DIRS", "/opt/a:relative::/opt/b/");
        EXPECT_EQ(platform::MachineAutostartFolders(),
                  (std::vector<wxString>{"/opt/a/autostart", "/opt/b//autostart"}));
    }
    ScopedEnv dirs("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(platform::MachineAutostartFolders(), std::vector<wxString>{"/etc/xdg/autostart"});
}

TEST(Platform, ExecutablePathIsTheRealFileOfThisProgram)
{
    const wxString path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    const std::filesystem::path file(path.ToStdString());
    EXPECT_TRUE(file.is_absolute());
    EXPECT_EQ(file.filename(), "lumora_unit_tests");
    EXPECT_EQ(std::filesystem::canonical(file), file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(Platform, ReplaceFileAtomicallyCreatesAndReplaces)
{
    ScratchFolder scratch;
    const auto file = scratch / "entry.txt";
    ASSERT_TRUE(platform::ReplaceFileAtomically(WxPath(file), "first\n"));
    EXPECT_EQ(ReadBytes(file), "first\n");
    ASSERT_TRUE(platform::ReplaceFileAtomically(WxPath(file), std::string("sec\0ond", 7)));
    EXPECT_EQ(ReadBytes(file), std::string("sec\0ond", 7));
    EXPECT_FALSE(platform::ReplaceFileAtomically(WxPath(scratch / "no-such-folder" / "x"), "x"));
}

}
