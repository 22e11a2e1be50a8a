// The download keeps a whole, signed body or nothing at all.
#include "UpdateTestSupport.h"

#include "BuildConfig.h"
#include "platform/UpdateFiles.h"
#include "update/UpdateDownload.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <sys/stat.h>

using namespace updatetest;

namespace {

// A body that reports any length, delivers its bytes and then ends or breaks.
class ScriptedBody : public wxInputStream
{
public:
    ScriptedBody(std::vector<char> bytes, std::size_t reportedLength, bool breaksAtEnd = false)
        : bytes_(std::move(bytes)), reported_(reportedLength), breaks_(breaksAtEnd)
    {
    }
    size_t GetSize() const override { return reported_; }
    std::vector<std::size_t> requests;

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        requests.push_back(size);
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::copy_n(bytes_.data() + position_, count, static_cast<char*>(buffer));
        position_ += count;
        if (count == 0)
            m_lasterror = breaks_ ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
        return count;
    }

private:
    std::vector<char> bytes_;
    std::size_t reported_;
    bool breaks_;
    std::size_t position_ = 0;
};

struct Received
{
    ReceiveResult result;
    std::vector<char> written;
    std::vector<int> progress;
};

Received Receive(ScriptedBody& body, std::size_t limit = kDownloadLimit)
{
    Received received{};
    std::FILE* out = std::tmpfile();
    received.result = ReceiveBody(body, out, [&](int value) { received.progress.push_back(value); }, limit);
    std::rewind(out);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        received.written.insert(received.written.end(), buffer, buffer + got);
    std::fclose(out);
    return received;
}

// Points the download folder at a scratch runtime folder for the life of the object.
class ScratchRuntime
{
public:
    ScratchRuntime()
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }
    ~ScratchRuntime()
    {
        if (had_)
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
    ScratchDir dir;

private:
    bool had_ = false;
    std::string old_;
};

unsigned ModeOf(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

TEST(UpdateDownload, AddressIsTheWebSiteWithTheProgramName)
{
    EXPECT_EQ(UpdateDownloadUrl(), LUMORA_WEBSITE_URL "/Lumora.exe");
}

TEST(UpdateDownload, AMillionBytesGoInAHundredChunksWhileTheGaugeClimbsTo98)
{
    const std::vector<char> bytes = PatternBytes(1'000'000);
    ScriptedBody body(bytes, bytes.size());
    const Received received = Receive(body);

    EXPECT_EQ(received.result, ReceiveResult::Complete);
    EXPECT_TRUE(received.written == bytes);
    ASSERT_EQ(received.progress.size(), 101u);
    EXPECT_EQ((std::vector<int>(received.progress.begin(), received.progress.begin() + 4)),
              (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(received.progress.back(), 98);
    // 100 full reads of 10 000 bytes, then one that finds the end.
    ASSERT_EQ(body.requests.size(), 101u);
    EXPECT_EQ(std::count(body.requests.begin(), body.requests.end(), 10'000u), 101);
}

TEST(UpdateDownload, EveryBodyIsWrittenWhole)
{
    struct Case
    {
        const char* name;
        std::size_t length;
        std::size_t reported; // 0 or -1: unknown
    };
    const std::vector<Case> cases = {
        {"9 950 bytes: the passes cover it", 9'950, 9'950},
        {"150 bytes: the passes leave 49 behind", 150, 150},
        {"99 bytes: the passes read nothing", 99, 99},
        {"unknown length, reported as 0", 300'001, 0},
        {"unknown length, reported as -1", 70'000, static_cast<std::size_t>(-1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<char> bytes = PatternBytes(c.length);
        ScriptedBody body(bytes, c.reported);
        const Received received = Receive(body);
        EXPECT_EQ(received.result, ReceiveResult::Complete);
        EXPECT_TRUE(received.written == bytes);
        const bool unknown = c.reported == 0 || c.reported == static_cast<std::size_t>(-1);
        if (unknown)
            EXPECT_TRUE(std::all_of(received.progress.begin(), received.progress.end(), [](int v) { return v == kPulse; }));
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
        std::size_t reported;
        bool breaks;
        ReceiveResult expected;
    };
    const std::vector<Case> cases = {
        {"connection breaks before the reported end", 6'000, 9'000, true, ReceiveResult::Truncated},
        {"stream ends before the reported end", 6'000, 9'000, false, ReceiveResult::Truncated},
        {"reported length over the limit", 20'000, 20'000, false, ReceiveResult::TooLarge},
        {"unknown length running over the limit", 200'000, 0, false, ReceiveResult::TooLarge},
        {"unknown length, connection breaks", 5'000, 0, true, ReceiveResult::ReadFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedBody body(PatternBytes(c.length), c.reported, c.breaks);
        EXPECT_EQ(Receive(body, limit).result, c.expected);
    }
}

TEST(UpdateDownload, OnlyASignedWholeBodyIsKeptAndMadeRunnable)
{
    ScratchDir scratch;
    const KeyPair ours;
    const KeyPair foreign;
    const std::vector<char> program = PatternBytes(120'000);
    const std::vector<char> good = SignedBytes(program, ours, scratch.path());

    {
        ScratchRuntime runtime;
        wxMemoryInputStream body(good.data(), good.size());
        const wxString path = ReceiveUpdate(&body, [](int) {});
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(ModeOf(wxPathOnly(path)), 0700u) << "a private folder made for this download";
        EXPECT_EQ(ModeOf(path), 0600u) << "not runnable before it is checked";
        EXPECT_TRUE(IsUpdateDownload(path));
        ASSERT_TRUE(AcceptUpdate(path, ours.publicKey));
        EXPECT_EQ(ModeOf(path), 0700u);
        EXPECT_TRUE(ReadAll(fs::path(path.ToStdString())) == good);
        RemoveUpdateDownload(path);
        EXPECT_EQ(runtime.Entries(), 0u) << "file and folder gone";
    }

    std::vector<char> tampered = good;
    tampered[5000] ^= 0x20;
    const std::vector<char> foreignSigned = SignedBytes(program, foreign, scratch.path());
    struct Case
    {
        const char* name;
        std::vector<char> bytes;
        std::size_t reported;
        std::size_t limit;
    };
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
        ScriptedBody body(c.bytes, c.reported);
        const wxString path = ReceiveUpdate(&body, [](int) {}, c.limit);
        EXPECT_FALSE(AcceptUpdate(path, ours.publicKey));
        EXPECT_EQ(runtime.Entries(), 0u) << "nothing kept";
    }
    {
        SCOPED_TRACE("server not reached");
        ScratchRuntime runtime;
        EXPECT_FALSE(AcceptUpdate(ReceiveUpdate(nullptr, [](int) {}), ours.publicKey));
        EXPECT_EQ(runtime.Entries(), 0u);
    }
}

TEST(UpdateDownload, TheDownloadPlaceCannotBePreparedByOthers)
{
    ScratchDir scratch;
    WriteAll(scratch / "existing", {'x'});
    fs::create_symlink(scratch / "elsewhere", scratch / "link");
    EXPECT_EQ(CreateDownloadFile(WxPath(scratch / "existing")), nullptr);
    EXPECT_EQ(CreateDownloadFile(WxPath(scratch / "link")), nullptr);
    EXPECT_FALSE(fs::exists(scratch / "elsewhere"));

    // Only a download folder of ours is ever removed.
    fs::create_directory(scratch / "lumora-update-abcdef");
    WriteAll(scratch / "lumora-update-abcdef" / "Lumora.exe", {'x'});
    fs::permissions(scratch / "lumora-update-abcdef", fs::perms(0755));
    EXPECT_FALSE(IsUpdateDownload(WxPath(scratch / "lumora-update-abcdef" / "Lumora.exe")));
    RemoveUpdateDownload(WxPath(scratch / "lumora-update-abcdef" / "Lumora.exe"));
    RemoveUpdateDownload(WxPath(scratch / "existing"));
    EXPECT_TRUE(fs::exists(scratch / "lumora-update-abcdef" / "Lumora.exe"));
    EXPECT_TRUE(fs::exists(scratch / "existing"));
}

TEST(UpdateDownload, ARuntimeFolderOthersCanEnterIsPassedOver)
{
    ScratchRuntime runtime;
    fs::permissions(runtime.dir.path(), fs::perms(0755));
    ScratchDir temp;
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string keep = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    const wxString folder = MakeUpdateDownloadFolder();
    if (oldTmp)
        ::setenv("TMPDIR", keep.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder.ToStdString()).parent_path(), temp.path());
    EXPECT_EQ(ModeOf(folder), 0700u);
}
