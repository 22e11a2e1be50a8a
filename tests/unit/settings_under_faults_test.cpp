// The settings file when the process dies mid-save or the file is absurdly large.
#include "ScratchFolder.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/resource.h>

namespace {

class SettingsUnderFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheSettings().clear();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { TheSettings().clear(); }

    // Declared first because configHome and folder are built from it, and members are initialised
    // in declaration order.
    ScratchFolder scratch;
    // Points XDG_CONFIG_HOME at the scratch folder; the test expects the settings file at
    // folder/Lumora.xml under it.
    ScopedEnv configHome{"XDG_CONFIG_HOME", scratch.Path().string()};
    const std::filesystem::path folder = scratch / "Lumora";
    const std::filesystem::path file = folder / "Lumora.xml";
};

// Two versions of the settings, big enough that a save takes a while to write.
SettingsMap Version(char mark)
{
    // A font size of 5 for 'a' and 9 for 'b' lets a restart show from one setting which version it
    // loaded.
    SettingsMap settings{{setting::fontSize.name, mark == 'a' ? "5" : "9"}};
    // 64 KiB of the mark letter slows each write, widening the window in which a kill lands
    // mid-save.
    settings["padding"] = wxString(std::string(64 * 1024, mark));
    return settings;
}

TEST_F(SettingsUnderFaults, KilledAtAnyMomentOfASaveTheFileIsTheOldOrTheNewWholeFile)
{
    const std::string older = SettingsFileText(Version('a'));
    const std::string newer = SettingsFileText(Version('b'));
    WriteBytes(file, older);

    // How long one save takes here (sanitizer builds are slow): kills land within the first few saves.
    InitSettings();
    TheSettings() = Version('a');
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveSettingsFile());
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
    ASSERT_EQ(ReadBytes(file), older);

    std::mt19937 random(20261216);
    // Delays run from 0 to three saves plus 1000 µs; a 2000 µs save, for example, gives 0 to 7000
    // µs.
    std::uniform_int_distribution<long> delayMicroseconds(0, 3 * oneSave.count() + 1000);
    int sawNewer = 0;
    for (int round = 0; round < 60; ++round)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child saves b, a, b, ... without end (i = 0 gives 'b') and stops only by SIGKILL, so
        // none of its own cleanup runs.
        if (child == 0)
        {
            InitSettings();
            ::write(ready[1], "r", 1);
            for (unsigned i = 0;; ++i)
            {
                TheSettings() = Version(i % 2 ? 'a' : 'b');
                SaveSettingsFile();
            }
        }
        // Waiting for the byte starts the delay only after the child has finished InitSettings, so
        // kills fall inside the save loop.
        char byte;
        ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string onDisk = ReadBytes(file);
        // A mix of the two texts or a shortened file fails here, with the size on disk in the
        // message.
        ASSERT_TRUE(onDisk == older || onDisk == newer) << "round " << round << ": " << onDisk.size() << " bytes";
        sawNewer += onDisk == newer;
        // The program starts on what was left.
        TheSettings().clear();
        // Reloads from disk as a fresh start would; the font size then shows which whole version
        // was read.
        InitSettings();
        EXPECT_EQ(GetSettingInt(setting::fontSize), onDisk == newer ? 9 : 5);
    }
    EXPECT_GT(sawNewer, 0) << "no kill came after a finished save: the test proves little";
}

TEST_F(SettingsUnderFaults, AHundredMegabyteFileGivesDefaultsWithoutBeingRead)
{
    {
        std::ofstream out(file, std::ios::binary);
        out << "<config><fontSize>9</fontSize><pad>";
        const std::string block(1024 * 1024, 'x');
        for (int i = 0; i < 100; ++i)
            out << block;
        out << "</pad></config>";
    }
    // The lambda reports through its result: peak resident size in MiB (ru_maxrss counts KiB on
    // Linux), capped at 254 so that 255 only means the font size was not the default 5.
    const int peakKib = RunInChildProcess(
        [] {
            InitSettings();
            struct rusage usage;
            ::getrusage(RUSAGE_SELF, &usage);
            if (GetSettingInt(setting::fontSize) != 5)
                return 255;
            return static_cast<int>(std::min<long>(usage.ru_maxrss / 1024, 254));  // MiB
        },
        false);
    EXPECT_LT(peakKib, 64) << "peak resident size in MiB while starting on a 100 MB file (255: not defaults)";
}

} // namespace
