#pragma once
#include "update/SignatureTrailer.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdio>
#include <functional>

// Progress of a download: 0..98 while the length is known, kPulse while it is not.
using DownloadProgress = std::function<void(int gaugeValue)>;
constexpr int kPulse = -1;
constexpr int kDownloadPasses = 101;
constexpr std::size_t kDownloadLimit = UpdateSignature::kMaxSignedFileSize;

// The new program lives on the product web site.
wxString UpdateDownloadUrl();

// One hundredth of the reported length: the size of each of the 101 passes.
inline std::size_t DownloadChunkSize(std::size_t reportedLength) { return reportedLength / 100; }
// The gauge grows by 0.98 a pass and ends at 98.
inline int DownloadGaugeValue(int pass) { return 98 * pass / 100; }

enum class ReceiveResult
{
    Complete,
    Truncated,  // fewer bytes than the reported length
    TooLarge,   // longer than any real program could be
    ReadFailed,
    WriteFailed,
};

// Writes the whole body to `out`: the 101 passes of the old scheme, then whatever they left
// behind, until the stream ends. A length of 0 or (size_t)-1 counts as unknown.
ReceiveResult ReceiveBody(wxInputStream& body, std::FILE* out, const DownloadProgress& progress,
                          std::size_t limit = kDownloadLimit);

// Receives the body into a fresh private download folder. Returns the file's path (where a
// file is to be checked), or empty when nothing was kept. A null body receives nothing.
wxString ReceiveUpdate(wxInputStream* body, const DownloadProgress& progress, std::size_t limit = kDownloadLimit);

// True when the file at `path` is signed with `key`; then it is made runnable. Otherwise the
// download is removed.
bool AcceptUpdate(const wxString& path, const UpdateSignature::PublicKey& key);

// Starts the accepted program with the path of the running program as its argument; it then
// replaces that program (hand-over mode). False, and the download removed, when it cannot start.
bool LaunchUpdate(const wxString& path);
