// The download keeps a whole, signed body or nothing at all.
#include "UpdateTestSupport.h"

#include "BuildFacts.h"
#include "platform/Platform.h"
#include "update/UpdateDownload.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

using namespace updatetest;

namespace {

// A transfer that declares a length (0: none), delivers its bytes in pieces and then ends well or breaks.
struct ScriptedBody
{
    std::vector<char> bytes;
    // Passed to Begin as the announced length; 0 announces none.
    std::uint64_t declared;
    // When set, the transfer reports failure after every byte was handed over.
    bool breaks = false;
    std::size_t piece = 16 * 1024;

    // Returns what a transfer reports: false as soon as Write refuses a slice, otherwise false
    // only when breaks is set; 9,950 bytes in pieces of 1000 go as nine slices of 1000 and one of
    // 950.
    bool operator()(BodyWriter& writer) const
    {
        writer.Begin(declared);
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            if (!writer.Write(bytes.data() + at, std::min(piece, bytes.size() - at)))
                return false;
        return !breaks;
    }
};

// The outcome of one scripted transfer: the result from Finish, the bytes that reached the file,
// and every gauge value in the order reported.
struct Received
{
    ReceiveResult result;
    std::vector<char> written;
    std::vector<int> progress;
};

// Writes into an anonymous temporary file, feeds the transfer's return value to Finish, then reads
// the file back from the start; rewind is also what lets the stream switch from writing to
// reading.
Received Receive(const ScriptedBody& body, std::size_t limit = kDownloadLimit)
{
    Received received{};
    std::FILE* out = std::tmpfile();
    BodyWriter writer(out, [&](int value) { received.progress.push_back(value); }, limit);
    received.result = writer.Finish(body(writer));
    std::rewind(out);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        received.written.insert(received.written.end(), buffer, buffer + got);
    std::fclose(out);
    return received;
}

// Points the download folder at a scratch runtime folder for the life of the object.
struct ScratchRuntime
{
    // Counts the entries in the runtime folder; the tests expect 0 once a download is removed or
    // refused.
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
    ScratchDir dir;
    // Declared after dir because it takes dir's path; members are destroyed in reverse order, so
    // the variable is restored before the folder goes.
    ScopedEnv env{"XDG_RUNTIME_DIR", dir.path().string()};
};

// Returns the permission bits with the setuid, setgid and sticky bits included; a path that cannot
// be stat'ed reads as 0.
unsigned ModeOf(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

TEST(UpdateDownload, AddressIsTheWebSiteWithTheProgramName)
{
    EXPECT_EQ(UpdateDownloadUrl(), WebSiteUrl() + "/Lumora.exe");
}

TEST(UpdateDownload, AMillionBytesClimbTheGaugeStepByStepTo98)
{
    const std::vector<char> bytes = PatternBytes(1'000'000);
    // 100 slices of 10,000 bytes give the gauge one step per hundredth.
    const Received received = Receive({bytes, bytes.size(), false, 10'000});

    EXPECT_EQ(received.result, ReceiveResult::Complete);
    EXPECT_TRUE(received.written == bytes);
    // Each value once, in order: 0 for the first two hundredths, then one more for each.
    std::vector<int> expected;
    for (int value = 0; value <= 98; ++value)
        expected.push_back(value);
    // Each value appearing exactly once means a repeated value is never reported, and the top is
    // 98 even with every byte in.
    EXPECT_EQ(received.progress, expected);
    EXPECT_EQ(DownloadGaugeValue(1'000'000, 1'000'000), 98);
    EXPECT_EQ(DownloadGaugeValue(20'000, 1'000'000), 1);
}

TEST(UpdateDownload, EveryBodyIsWrittenWhole)
{
    struct Case
    {
        const char* name;
        std::size_t length;
        std::uint64_t declared;  // 0: unknown
        std::size_t piece;
    };
    const std::vector<Case> cases = {
        {"9 950 bytes", 9'950, 9'950, 1000},
        {"150 bytes, byte by byte", 150, 150, 1},
        {"one piece", 99, 99, 4096},
        {"unknown length", 1'300'001, 0, 65536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<char> bytes = PatternBytes(c.length);
        const Received received = Receive({bytes, c.declared, false, c.piece});
        EXPECT_EQ(received.result, ReceiveResult::Complete);
        EXPECT_TRUE(received.written == bytes);
        ASSERT_FALSE(received.progress.empty());
        if (c.declared == 0)
        {
            // Without a declared length the gauge only pulses; 20 slices of up to 65,536 bytes
            // must still give at least five reports.
            EXPECT_TRUE(std::all_of(received.progress.begin(), received.progress.end(), [](int v) { return v == kPulse; }));
            EXPECT_GE(received.progress.size(), 5u) << "the gauge keeps moving";
        }
        else
            EXPECT_EQ(received.progress.back(), 98);
    }
}

TEST(UpdateDownload, BrokenOrOversizedBodiesAreNotComplete)
{
    const std::size_t limit = 10'000;
    struct Case
    {
        const char* name;
        std::size_t length;
        std::uint64_t declared;
        bool breaks;
        ReceiveResult expected;
    };
    // With a limit of 10,000 a break outranks a short count (ReadFailed, not Truncated), and
    // TooLarge comes from a declared length over the limit, from more bytes than declared, or from
    // an unannounced body passing the limit.
    const std::vector<Case> cases = {
        {"connection breaks before the declared end", 6'000, 9'000, true, ReceiveResult::ReadFailed},
        {"transfer ends before the declared end", 6'000, 9'000, false, ReceiveResult::Truncated},
        {"more than declared", 9'500, 9'000, false, ReceiveResult::TooLarge},
        {"declared length over the limit", 20'000, 20'000, false, ReceiveResult::TooLarge},
        {"unknown length running over the limit", 200'000, 0, false, ReceiveResult::TooLarge},
        {"unknown length, connection breaks", 5'000, 0, true, ReceiveResult::ReadFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Receive({PatternBytes(c.length), c.declared, c.breaks, 1000}, limit).result, c.expected);
    }
}

TEST(UpdateDownload, OnlyASignedWholeBodyIsKeptAndMadeRunnable)
{
    ScratchDir scratch;
    const KeyPair ours;
    const KeyPair foreign;
    const std::vector<char> program = PatternBytes(120'000);
    // The signed file is the program plus its signature, so it is over 120,000 bytes, which the
    // 100,000 limit below refuses.
    const std::vector<char> good = SignedBytes(program, ours, scratch.path());

    {
        ScratchRuntime runtime;
        const wxString path = ReceiveUpdate(ScriptedBody{good, good.size()}, [](int) {});
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(ModeOf(wxPathOnly(path)), 0700u) << "a private folder made for this download";
        EXPECT_EQ(ModeOf(path), 0600u) << "not runnable before it is checked";
        EXPECT_TRUE(platform::IsUpdateDownload(path));
        // Acceptance turns the 0600 file into 0700 without changing a byte, as the next check
        // shows.
        ASSERT_TRUE(AcceptUpdate(path, ours.publicKey, "2.0.2"));
        EXPECT_EQ(ModeOf(path), 0700u);
        EXPECT_TRUE(ReadAll(fs::path(path.ToStdString())) == good);
        platform::RemoveUpdateDownload(path);
        EXPECT_EQ(runtime.Entries(), 0u) << "file and folder gone";
    }

    std::vector<char> tampered = good;
    // Flips one bit, so the length is unchanged and only the signature can reveal it.
    tampered[5000] ^= 0x20;
    const std::vector<char> foreignSigned = SignedBytes(program, foreign, scratch.path());
    struct Case
    {
        const char* name;
        std::vector<char> bytes;
        std::uint64_t declared;
        std::size_t limit;
    };
    // The short body is 100 bytes less than announced; the unannounced one lacks its last byte, so
    // no length check can catch it.
    const std::vector<Case> refused = {
        {"tampered byte", tampered, tampered.size(), kDownloadLimit},
        {"foreign key", foreignSigned, foreignSigned.size(), kDownloadLimit},
        {"unsigned", program, program.size(), kDownloadLimit},
        {"short body (reported longer)", std::vector<char>(good.begin(), good.end() - 100), good.size(), kDownloadLimit},
        {"truncated body of unknown length", std::vector<char>(good.begin(), good.end() - 1), 0, kDownloadLimit},
        {"over the size limit", good, good.size(), 100'000},
        {"empty body", {}, 0, kDownloadLimit},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        ScratchRuntime runtime;
        const wxString path = ReceiveUpdate(ScriptedBody{c.bytes, c.declared}, [](int) {}, c.limit);
        EXPECT_FALSE(AcceptUpdate(path, ours.publicKey, "2.0.2"));
        // After every refusal nothing is left in the runtime folder, neither the file nor its
        // private folder.
        EXPECT_EQ(runtime.Entries(), 0u) << "nothing kept";
    }
    {
        SCOPED_TRACE("server not reached");
        ScratchRuntime runtime;
        // The transfer fails before Begin, as when no connection is made; AcceptUpdate must refuse
        // whatever path that yields.
        EXPECT_FALSE(AcceptUpdate(ReceiveUpdate([](BodyWriter&) { return false; }, [](int) {}), ours.publicKey, "2.0.2"));
        EXPECT_EQ(runtime.Entries(), 0u);
    }
}

TEST(UpdateDownload, OnlyTheOfferedVersionOfThisProgramForThisPlatformIsTaken)
{
    using UpdateSignature::SignedHead;
    const std::string platform = UpdateSignature::BuildPlatform();
    const std::string running = ProgramVersion().utf8_string();
    struct Case
    {
        const char* name;
        SignedHead head;
        const char* offered;
        bool taken;
    };
    // Product, platform and version must match exactly, with no trimming or case folding, and an
    // offer that is empty or equal to the running version is refused even when the head agrees.
    const std::vector<Case> cases = {
        {"signed for the offered version", {"Lumora", platform, "2.0.2"}, "2.0.2", true},
        {"signed for another version (an old release)", {"Lumora", platform, "1.0.0"}, "2.0.2", false},
        {"signed for the version we run", {"Lumora", platform, running}, running.c_str(), false},
        {"offered with a trailing blank", {"Lumora", platform, "2.0.2"}, "2.0.2 ", false},
        {"signed with a trailing blank, offered without", {"Lumora", platform, "2.0.2 "}, "2.0.2", false},
        {"another platform", {"Lumora", "windows-x86_64", "2.0.2"}, "2.0.2", false},
        {"another product", {"Lumora Beta", platform, "2.0.2"}, "2.0.2", false},
        {"letter case", {"lumora", platform, "2.0.2"}, "2.0.2", false},
        {"an empty offer", {"Lumora", platform, "2.0.2"}, "", false},
    };
    ScratchDir scratch;
    const KeyPair ours;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOfferedProgram(c.head, wxString::FromUTF8(c.offered)), c.taken);
        // The same through the whole check of a received file.
        ScratchRuntime runtime;
        // SignedBytes embeds the case's head, so the same verdict must come out of the full
        // receive-and-accept path.
        const std::vector<char> bytes = SignedBytes(PatternBytes(30'000), ours, scratch.path(), c.head);
        const wxString path = ReceiveUpdate(ScriptedBody{bytes, bytes.size()}, [](int) {});
        EXPECT_EQ(AcceptUpdate(path, ours.publicKey, wxString::FromUTF8(c.offered)) != nullptr, c.taken);
        // Removal must leave the runtime folder empty whether the file was taken or not.
        platform::RemoveUpdateDownload(path);
        EXPECT_EQ(runtime.Entries(), 0u);
    }
}

TEST(UpdateDownload, TheDownloadPlaceCannotBePreparedByOthers)
{
    ScratchDir scratch;
    WriteAll(scratch / "existing", {'x'});
    fs::create_symlink(scratch / "elsewhere", scratch / "link");
    // Creation refuses a name that already exists and a symbolic link, and the next check shows
    // nothing was created through the link.
    EXPECT_EQ(platform::CreateDownloadFile(WxPath(scratch / "existing")), nullptr);
    EXPECT_EQ(platform::CreateDownloadFile(WxPath(scratch / "link")), nullptr);
    EXPECT_FALSE(fs::exists(scratch / "elsewhere"));

    // Only a download folder of ours is ever removed.
    fs::create_directory(scratch / "lumora-update-abcdef");
    WriteAll(scratch / "lumora-update-abcdef" / "Lumora.exe", {'x'});
    // 0755 lets others read the folder, unlike a 0700 download folder, so despite its name it is
    // not taken as a download and neither it nor the other file is removed.
    fs::permissions(scratch / "lumora-update-abcdef", fs::perms(0755));
    EXPECT_FALSE(platform::IsUpdateDownload(WxPath(scratch / "lumora-update-abcdef" / "Lumora.exe")));
    platform::RemoveUpdateDownload(WxPath(scratch / "lumora-update-abcdef" / "Lumora.exe"));
    platform::RemoveUpdateDownload(WxPath(scratch / "existing"));
    EXPECT_TRUE(fs::exists(scratch / "lumora-update-abcdef" / "Lumora.exe"));
    EXPECT_TRUE(fs::exists(scratch / "existing"));
}

TEST(UpdateDownload, ARuntimeFolderOthersCanEnterIsPassedOver)
{
    ScratchRuntime runtime;
    // 0755 lets others enter the runtime folder, so the download folder is expected under TMPDIR
    // instead.
    fs::permissions(runtime.dir.path(), fs::perms(0755));
    ScratchDir temp;
    wxString folder;
    {
        // Scoped to the call so TMPDIR is restored right after the folder is made.
        ScopedEnv tmp("TMPDIR", temp.path().string());
        folder = platform::MakeUpdateDownloadFolder();
    }

    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder.ToStdString()).parent_path(), temp.path());
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(UpdateDownload, TheCheckedFileIsWhatRunsWhateverItsNameHoldsByThen)
{
    // The checked program (a copy of touch) is swapped by name for another (a copy of true) after
    // it was opened: what starts is the open file, which leaves its mark.
    ScratchDir scratch;
    const fs::path download = scratch / "Lumora.exe";
    fs::copy_file("/usr/bin/touch", download);
    // The file is opened once for the check; that handle, not the name, is marked runnable and
    // started below.
    platform::OwnedFile checked(platform::OpenDownloadForCheck(WxPath(download)));
    ASSERT_TRUE(checked);
    ASSERT_TRUE(platform::MarkDownloadRunnable(checked.get()));
    fs::copy_file("/bin/true", scratch / "swapped");
    // The rename puts the copy of true, which creates no file, under the checked name, so a mark
    // file proves the opened copy of touch ran.
    fs::rename(scratch / "swapped", download);

    const fs::path mark = scratch / "ran";
    ASSERT_TRUE(platform::StartDownload(checked.get(), WxPath(download), {WxPath(mark)}));
    // Polls for up to 500 × 10 ms, five seconds in all, because the started program runs on its
    // own.
    for (int i = 0; i < 500 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(mark));

    // A missing file yields no handle.
    EXPECT_EQ(platform::OpenDownloadForCheck(WxPath(scratch / "missing")), nullptr);
    fs::create_symlink(download, scratch / "link");
    EXPECT_EQ(platform::OpenDownloadForCheck(WxPath(scratch / "link")), nullptr) << "never through a link";
}

TEST(UpdateDownload, OnlyAProgramFileThisUserMayReplaceIsUpdated)
{
    ScratchDir scratch;
    fs::create_directory(scratch / "bin");
    const fs::path program = scratch / "bin" / "lumora";
    WriteAll(program, {'x'});
    // A plain file in a folder the user can write may be replaced; a missing name or a folder may
    // not.
    EXPECT_TRUE(platform::CanReplaceProgramFile(WxPath(program)));
    EXPECT_FALSE(platform::CanReplaceProgramFile(WxPath(scratch / "bin" / "missing")));
    EXPECT_FALSE(platform::CanReplaceProgramFile(WxPath(scratch / "bin")));

    // A folder that takes no new files, as a system-wide install is to its users.
    fs::permissions(scratch / "bin", fs::perms(0555));
    // Runs as an ordinary user because a superuser is not held back by the 0555 bits; 0 means
    // refused.
    EXPECT_EQ(RunAsOrdinaryUser([&] { return platform::CanReplaceProgramFile(WxPath(program)) ? 1 : 0; }), 0);
    // Write permission is restored so the folder's entries can be deleted afterwards.
    fs::permissions(scratch / "bin", fs::perms(0755));
}
