#pragma once
#include "content/HttpGet.h"
#include "platform/Platform.h"
#include "update/SignatureTrailer.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <functional>

// Progress of a download: 0..98 while the length is known, kPulse while it is not.
using DownloadProgress = std::function<void(int gaugeValue)>;
constexpr int kPulse = -1;
constexpr std::size_t kDownloadLimit = UpdateSignature::kMaxSignedFileSize;

// Worth a download now: this version was not tried today (UpdateMemory), and this user can replace
// the running program's file (not so for a system-wide install).
bool ShouldDownloadUpdate(const wxString& offeredVersion, const wxDateTime& now);

// The new program lives on the product web site.
wxString UpdateDownloadUrl();

// The gauge grows by 0.98 with each hundredth of the body and ends at 98.
int DownloadGaugeValue(std::uint64_t received, std::uint64_t length);

enum class ReceiveResult
{
    Complete,
    Truncated,  // fewer bytes than the declared length
    TooLarge,   // longer than any real program could be
    ReadFailed, // the transfer broke off, or the server refused it
    WriteFailed,
};

// Writes a body into the download file as it arrives, and reports the gauge whenever its value
// changes (kPulse now and then while the length is unknown).
class BodyWriter
{
public:
    BodyWriter(std::FILE* out, DownloadProgress progress, std::size_t limit = kDownloadLimit);
    // The declared length, 0 when none was given.
    void Begin(std::uint64_t declaredLength);
    // False when the piece cannot be kept: the file refuses it, or the body runs past the limit.
    bool Write(const char* data, std::size_t size);
    // Complete only when the transfer ended well and the declared length, if any, arrived exactly.
    ReceiveResult Finish(bool transferEnded);

private:
    void Report(int value);

    std::FILE* out;
    DownloadProgress progress;
    std::size_t limit;
    std::uint64_t declared = 0;
    std::uint64_t received = 0;
    std::uint64_t pulsedAt = 0;
    int shown = kPulse - 1;
    ReceiveResult failure = ReceiveResult::Complete;
};

// Fills a fresh private download file through `transfer`, which feeds the writer and returns
// whether it ended well. Returns the file's path (a file to be checked), or empty when nothing was
// kept.
wxString ReceiveUpdate(const std::function<bool(BodyWriter& writer)>& transfer, const DownloadProgress& progress,
                       std::size_t limit = kDownloadLimit);

// Fetches `url` that way through the program's own HTTP client: its proxy rules, its connection
// and silence timeouts, and the size cap of a program. It blocks: meant for a worker thread, where
// `progress` is called too.
wxString DownloadUpdate(const std::string& url, const DownloadProgress& progress, HttpCancel& cancel,
                        std::size_t limit = kDownloadLimit);

// The signature's head names the program that was offered: this product, this platform, and
// exactly the offered version text, which must be another than our own.
bool IsOfferedProgram(const UpdateSignature::SignedHead& head, const wxString& offeredVersion);

// The download at `path`, opened once, when it is signed with `key` for the offered version
// (IsOfferedProgram); it is then runnable, and stays open to be started. Otherwise null, and the
// download is removed.
platform::OwnedFile AcceptUpdate(const wxString& path, const UpdateSignature::PublicKey& key, const wxString& offeredVersion);

// Starts the accepted program through its open file with the path of the running program as its
// argument; it then replaces that program (hand-over mode). False, and the download removed, when
// it cannot start.
bool LaunchUpdate(const platform::OwnedFile& accepted, const wxString& path);
