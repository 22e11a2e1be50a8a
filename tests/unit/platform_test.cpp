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

TEST(Platform, DownloadFolderIsPrivateToTheUser)
{
    ScratchFolder scratch;
    ScopedEnv runtime("XDG_RUNTIME_DIR", scratch.Path().string());
    const wxString folder = platform::DownloadFolder();
    ASSERT_EQ(folder, WxPath(scratch / "Lumora"));
    EXPECT_EQ(std::filesystem::status(scratch / "Lumora").permissions(), std::filesystem::perms::owner_all);

    // A folder others may write into is refused: they could swap the download.
    std::filesystem::permissions(scratch / "Lumora", std::filesystem::perms::all);
    EXPECT_EQ(platform::DownloadFolder(), "");
}

TEST(Platform, DownloadFolderFallsBackToTheCacheFolder)
{
    ScratchFolder scratch;
    ScopedEnv runtime("XDG_RUNTIME_DIR", (scratch / "missing").string());
    ScopedEnv cache("XDG_CACHE_HOME", (scratch / "cache").string());
    EXPECT_EQ(platform::DownloadFolder(), WxPath(scratch / "cache" / "Lumora"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "cache" / "Lumora"));
}

TEST(Platform, DeleteFileLaterRemovesTheFileAndAcceptsAMissingOne)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "old.bin", "x");
    EXPECT_TRUE(platform::DeleteFileLater(WxPath(scratch / "old.bin")));
    EXPECT_FALSE(std::filesystem::exists(scratch / "old.bin"));
    EXPECT_TRUE(platform::DeleteFileLater(WxPath(scratch / "old.bin")));
}

TEST(Platform, EndProcessNowSkipsExitHandlers)
{
    ScratchFolder scratch;
    const std::string marker = (scratch / "exit-handler-ran").string();
    const int code = RunInChildProcess([&]() -> int {
        static std::string markerPath;
        markerPath = marker;
        std::atexit([] { WriteBytes(markerPath, "ran"); });
        platform::EndProcessNow(7);
    });
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(std::filesystem::exists(marker));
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
