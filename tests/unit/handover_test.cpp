// The hand-over replaces only this program's own file, whole or not at all.
#include "UpdateTestSupport.h"

#include "BuildFacts.h"
#include "app/HandOver.h"
#include "app/ProgramMarker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Declared for posix_spawn, which takes the environment to hand to the child.
extern char** environ;

using namespace updatetest;

namespace {

// An executable's opening bytes and the marker inside.
std::vector<char> OldProgram(std::size_t size = 4096)
{
    // PatternBytes filler, with the four ELF signature bytes at the start and the marker in the
    // middle, so the file looks like a built program.
    std::vector<char> bytes = PatternBytes(size, 3);
    std::copy_n("\x7f" "ELF", 4, bytes.begin());
    std::copy(lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize, bytes.begin() + size / 2);
    return bytes;
}

void WriteRunnable(const fs::path& path, const std::vector<char>& bytes)
{
    WriteAll(path, bytes);
    // 0755 makes the file runnable, which the hand-over checks apart from the marker.
    fs::permissions(path, fs::perms(0755));
}

// Records the hand-over's side effects instead of performing them; each action appends its
// argument, so a test reads back waits, opened pages and started programs in order.
struct Recorder
{
    std::vector<int> sleeps;
    std::vector<wxString> browsed;
    std::vector<wxString> started;

    HandOverActions Actions()
    {
        HandOverActions actions;
        actions.sleep = [this](int seconds) { sleeps.push_back(seconds); };
        actions.openBrowser = [this](const wxString& url) { browsed.push_back(url); };
        actions.startProgram = [this](const wxString& program) { started.push_back(program); };
        return actions;
    }
    // Sleeps are left out: the busy-target case sleeps eleven times yet must do nothing else.
    bool NothingDone() const { return browsed.empty() && started.empty(); }
};

std::size_t FilesIn(const fs::path& folder)
{
    // Counts every entry in the folder, files and subfolders alike, to show that no temporary copy
    // was left.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(HandOver, TargetPathIsRebuiltWithSingleBlanks)
{
    // The first argument is skipped and the rest are joined with single blanks; with only one
    // argument the target is empty.
    EXPECT_EQ(HandOverTargetPath({"new"}), "");
    EXPECT_EQ(HandOverTargetPath({"new", "/opt/a"}), "/opt/a");
    EXPECT_EQ(HandOverTargetPath({"new", "/opt/Lumora", "Program/lumora"}), "/opt/Lumora Program/lumora");
    // Two blanks in a row arrive as an empty argument between: the path comes back with one.
    EXPECT_EQ(HandOverTargetPath({"new", "/opt/a", "b"}), "/opt/a b");
}

TEST(HandOver, ReplacesATargetWithABlankInItsPathAndStartsIt)
{
    ScratchDir scratch;
    fs::create_directory(scratch / "Lumora Program");
    const fs::path target = scratch / "Lumora Program" / "lumora";
    WriteAll(target, OldProgram());
    fs::permissions(target, fs::perms(0750));
    const fs::path source = scratch / "new";
    const std::vector<char> newProgram = PatternBytes(1'000'003, 11);
    WriteAll(source, newProgram);

    Recorder recorder;
    const HandOverOutcome outcome = HandOver(
        WxPath(source), {WxPath(source), WxPath(scratch / "Lumora"), "Program/lumora"}, recorder.Actions());

    EXPECT_EQ(outcome, HandOverOutcome::Replaced);
    EXPECT_TRUE(ReadAll(target) == newProgram) << "1,000,003 bytes copied byte for byte";
    // The target keeps its own 0750 mode rather than taking the source's.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0750));
    // The recorded waits are one second, then two; the browser opens the forum page on the content
    // server, and the replaced program is started.
    EXPECT_EQ(recorder.sleeps, (std::vector<int>{1, 2}));
    ASSERT_EQ(recorder.browsed.size(), 1u);
    EXPECT_EQ(recorder.browsed[0], ContentServerUrl() + "forum/viewtopic.php?f=5&t=5");
    ASSERT_EQ(recorder.started.size(), 1u);
    EXPECT_EQ(recorder.started[0], WxPath(target));
    EXPECT_EQ(FilesIn(scratch / "Lumora Program"), 1u) << "no copy left beside the target";
}

TEST(HandOver, LeavesEverythingButThisProgramUntouched)
{
    ScratchDir scratch;
    const fs::path source = scratch / "new";
    WriteAll(source, PatternBytes(50'000));
    const fs::path textFile = scratch / "notes.txt";
    const std::vector<char> text = {'d', 'e', 'a', 'r', ' ', 'd', 'i', 'a', 'r', 'y', '\n'};
    WriteAll(textFile, text);
    // Files that hold the marker without being a program of ours to run.
    std::vector<char> quoting = text;
    quoting.insert(quoting.end(), lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize);
    WriteRunnable(scratch / "quotes-the-marker", quoting);
    WriteAll(scratch / "not-runnable", OldProgram());
    fs::create_directory(scratch / "folder");
    fs::create_symlink(textFile, scratch / "link-to-notes");

    struct Case
    {
        const char* name;
        std::vector<wxString> targetArgs;
    };
    // Every case must end as TargetNotOurs: a text file, a link, a folder, a missing path, no
    // target, the source itself, a runnable text file that merely contains the marker, and a
    // program without run permission.
    const std::vector<Case> cases = {
        {"a text file", {WxPath(textFile)}},
        {"a link to a text file", {WxPath(scratch / "link-to-notes")}},
        {"a folder", {WxPath(scratch / "folder")}},
        {"a missing file", {WxPath(scratch / "missing")}},
        {"no target at all", {}},
        {"the program itself", {WxPath(source)}},
        {"a runnable file that only quotes the marker", {WxPath(scratch / "quotes-the-marker")}},
        {"a program file without run permission", {WxPath(scratch / "not-runnable")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<wxString> args = {WxPath(source)};
        args.insert(args.end(), c.targetArgs.begin(), c.targetArgs.end());
        Recorder recorder;
        EXPECT_EQ(HandOver(WxPath(source), args, recorder.Actions()), HandOverOutcome::TargetNotOurs);
        // Refusal means no page opened and no program started; the notes keep their bytes, and the
        // missing path is not created.
        EXPECT_TRUE(recorder.NothingDone());
        EXPECT_TRUE(ReadAll(textFile) == text);
        EXPECT_FALSE(fs::exists(scratch / "missing"));
    }
}

TEST(HandOver, AnUnusableSourceOrAShortCopyLeavesTheOldProgramWhole)
{
    ScratchDir scratch;
    const fs::path target = scratch / "lumora";
    const std::vector<char> oldProgram = OldProgram();
    WriteRunnable(target, oldProgram);
    WriteAll(scratch / "empty", {});
    WriteAll(scratch / "tiny", PatternBytes(89));

    struct Case
    {
        const char* name;
        fs::path source;
        HandOverOutcome expected;
    };
    // A missing or empty source is reported as unreadable, while the readable 89-byte file is
    // reported as a failed copy; the old program stays intact either way.
    const std::vector<Case> cases = {
        {"missing source", scratch / "missing", HandOverOutcome::SourceUnreadable},
        {"empty source", scratch / "empty", HandOverOutcome::SourceUnreadable},
        {"source the eleven passes cannot copy whole", scratch / "tiny", HandOverOutcome::CopyFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        EXPECT_EQ(HandOver(WxPath(c.source), {WxPath(c.source), WxPath(target)}, recorder.Actions()), c.expected);
        EXPECT_TRUE(recorder.started.empty());
        EXPECT_TRUE(ReadAll(target) == oldProgram);
        // Three entries remain: the target, empty and tiny.
        EXPECT_EQ(FilesIn(scratch.path()), 3u) << "no copy left beside the target";
    }
}

TEST(HandOver, ATargetThatIsStillRunningIsLeftAlone)
{
    ScratchDir scratch;
    // A real program carrying the marker, running while the hand-over tries to replace it.
    const fs::path target = scratch / "lumora";
    // /bin/sleep with the marker appended still runs, so the target becomes a live process holding
    // the file.
    std::vector<char> program = ReadAll("/bin/sleep");
    ASSERT_FALSE(program.empty());
    program.insert(program.end(), lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize);
    WriteAll(target, program);
    fs::permissions(target, fs::perms(0755));
    const fs::path source = scratch / "new";
    WriteAll(source, PatternBytes(100'000));

    pid_t pid = 0;
    std::string targetText = target.string();
    char seconds[] = "30";
    char* argv[] = {targetText.data(), seconds, nullptr};
    ASSERT_EQ(posix_spawn(&pid, targetText.c_str(), nullptr, nullptr, argv, environ), 0);
    // Bounded wait until the process runs the target rather than the spawner's copy.
    const fs::path exe = "/proc/" + std::to_string(pid) + "/exe";
    // Up to 200 polls of 10 ms, about 2 s, until /proc/<pid>/exe resolves to the target; the error
    // code form keeps a link that is not ready yet from throwing.
    for (int i = 0; i < 200; ++i)
    {
        std::error_code error;
        if (fs::equivalent(exe, target, error))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    Recorder recorder;
    const HandOverOutcome outcome = HandOver(WxPath(source), {WxPath(source), WxPath(target)}, recorder.Actions());
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    // The child was killed and reaped before these checks, so it never outlives the test even when
    // an expectation fails.
    EXPECT_EQ(outcome, HandOverOutcome::TargetBusy);
    EXPECT_EQ(recorder.sleeps.size(), 11u) << "one second, then ten more for a program slow to end";
    EXPECT_TRUE(recorder.NothingDone());
    EXPECT_TRUE(ReadAll(target) == program);
}

TEST(HandOver, TheMarkerIsFoundWhereverItLies)
{
    ScratchDir scratch;
    // Straddling the scanner's 1 MiB window boundary, at the very end, and absent.
    std::vector<char> straddling = PatternBytes(3 * 1024 * 1024);
    // The marker starts 5 bytes before the 1 MiB mark, so it spans two of the scanner's windows.
    std::copy(lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize, straddling.begin() + 1024 * 1024 - 5);
    WriteAll(scratch / "straddling", straddling);
    std::vector<char> atEnd = PatternBytes(10'000);
    atEnd.insert(atEnd.end(), lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize);
    WriteAll(scratch / "at-end", atEnd);
    // The marker without its last byte must not count as a match.
    std::vector<char> cut(lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize - 1);
    WriteAll(scratch / "cut", cut);

    EXPECT_TRUE(CarriesProgramMarker(WxPath(scratch / "straddling")));
    EXPECT_TRUE(CarriesProgramMarker(WxPath(scratch / "at-end")));
    EXPECT_FALSE(CarriesProgramMarker(WxPath(scratch / "cut")));
    // A missing file reports false instead of failing.
    EXPECT_FALSE(CarriesProgramMarker(WxPath(scratch / "missing")));
}
