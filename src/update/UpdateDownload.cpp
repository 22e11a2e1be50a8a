/*
 * Fetches, checks and starts a newer program. ShouldDownloadUpdate decides whether to try;
 * DownloadUpdate streams the HTTP body through a BodyWriter into a private file via ReceiveUpdate,
 * and the writer enforces the size limit and reports the gauge. AcceptUpdate then verifies that
 * same file's signature and head, and LaunchUpdate starts the accepted handle. Each step removes
 * the download when it fails, so only an accepted file is left behind.
 */
#include "update/UpdateDownload.h"

#include "BuildFacts.h"
#include "platform/Platform.h"
#include "update/UpdateMemory.h"
#include "update/VersionFile.h"

#include <wx/filefn.h>

#include <algorithm>

namespace {

// While the length is unknown, the gauge moves after each such stretch.
constexpr std::uint64_t kPulseBytes = 256 * 1024;
// However slowly a program arrives, the whole transfer ends after this; each silence ends much sooner.
constexpr int kDownloadSeconds = 30 * 60;

} // namespace

// TriedToday runs first, so a version already tried today skips the executable checks.
bool ShouldDownloadUpdate(const wxString& offeredVersion, const wxDateTime& now)
{
    const wxString program = platform::ExecutablePath();
    return !TriedToday(offeredVersion, now) && !program.empty() && platform::CanReplaceProgramFile(program);
}

wxString UpdateDownloadUrl()
{
    return WebSiteUrl() + "/Lumora.exe";
}

// For example, 50 of 200 bytes gives 25 hundredths and a gauge of 24; a whole body gives 98, and
// an unknown length gives 0.
int DownloadGaugeValue(std::uint64_t received, std::uint64_t length)
{
    const std::uint64_t hundredths = length == 0 ? 0 : std::min<std::uint64_t>(100, received * 100 / length);
    return static_cast<int>(98 * hundredths / 100);
}

BodyWriter::BodyWriter(std::FILE* out, DownloadProgress progress, std::size_t limit)
    : out(out), progress(std::move(progress)), limit(limit)
{
}

// A declared length over the limit fails before any byte arrives; the first report is kPulse for
// an unknown length and 0 otherwise.
void BodyWriter::Begin(std::uint64_t declaredLength)
{
    declared = declaredLength;
    if (declared > limit)
        failure = ReceiveResult::TooLarge;
    Report(declared == 0 ? kPulse : 0);
}

// Bytes are counted before the size checks, and once a failure is set, every later call returns
// false without writing.
bool BodyWriter::Write(const char* data, std::size_t size)
{
    if (failure != ReceiveResult::Complete)
        return false;
    received += size;
    if (received > limit || (declared != 0 && received > declared))
        failure = ReceiveResult::TooLarge;
    else if (std::fwrite(data, 1, size, out) != size)
        failure = ReceiveResult::WriteFailed;
    else if (declared != 0)
        Report(DownloadGaugeValue(received, declared));
    else if (received - pulsedAt >= kPulseBytes)
    {
        pulsedAt = received;
        // Resetting `shown` makes Report treat the repeated kPulse as a change, so the gauge
        // pulses after every 256 KiB of a body whose length is unknown.
        shown = kPulse - 1;
        Report(kPulse);
    }
    return failure == ReceiveResult::Complete;
}

// An earlier failure takes priority over a broken transfer; with no declared length, any amount
// that arrived whole counts as Complete.
ReceiveResult BodyWriter::Finish(bool transferEnded)
{
    if (failure != ReceiveResult::Complete)
        return failure;
    if (std::fflush(out) != 0)
        return ReceiveResult::WriteFailed;
    if (!transferEnded)
        return ReceiveResult::ReadFailed;
    return declared == 0 || received == declared ? ReceiveResult::Complete : ReceiveResult::Truncated;
}

// progress is called only when the value differs from the last one reported.
void BodyWriter::Report(int value)
{
    if (value != shown)
        progress(value);
    shown = value;
}

wxString ReceiveUpdate(const std::function<bool(BodyWriter& writer)>& transfer, const DownloadProgress& progress,
                       std::size_t limit)
{
    const wxString folder = platform::MakeUpdateDownloadFolder();
    if (folder.empty())
        return wxString();
    const wxString path = folder + wxFILE_SEP_PATH + "Lumora.exe";
    platform::OwnedFile out(platform::CreateDownloadFile(path));
    if (!out)
    {
        platform::RemoveUpdateDownload(path);
        return wxString();
    }
    BodyWriter writer(out.get(), progress, limit);
    const ReceiveResult result = writer.Finish(transfer(writer));
    // release hands the FILE to fclose, so OwnedFile does not close it a second time; a failed
    // close also discards the download.
    const bool closed = std::fclose(out.release()) == 0;
    if (result != ReceiveResult::Complete || !closed)
    {
        platform::RemoveUpdateDownload(path);
        return wxString();
    }
    return path;
}

wxString DownloadUpdate(const std::string& url, const DownloadProgress& progress, HttpCancel& cancel,
                        std::size_t limit)
{
    // The HTTP client gets the same byte cap as the writer, plus the 30-minute bound on the whole
    // transfer.
    HttpLimits limits;
    limits.totalSeconds = kDownloadSeconds;
    limits.maxBytes = limit;
    return ReceiveUpdate(
        [&](BodyWriter& writer) {
            const HttpBodySink sink{[&](std::uint64_t length) { writer.Begin(length); },
                                    [&](const char* data, std::size_t size) { return writer.Write(data, size); }};
            return HttpGetInto(url, limits, cancel, sink).ok;
        },
        progress, limit);
}

// An empty offer is refused, and so is our own version, so the running program is never handed to
// itself.
bool IsOfferedProgram(const UpdateSignature::SignedHead& head, const wxString& offeredVersion)
{
    const std::string offered = offeredVersion.ToStdString(wxConvUTF8);
    return head.product == UpdateSignature::kProduct && head.platform == UpdateSignature::BuildPlatform() &&
           !offered.empty() && head.version == offered && !IsOwnVersion(offeredVersion);
}

// The file is opened once, and that same handle is verified, marked runnable and returned for
// LaunchUpdate.
platform::OwnedFile AcceptUpdate(const wxString& path, const UpdateSignature::PublicKey& key, const wxString& offeredVersion)
{
    if (path.empty())
        return nullptr;
    platform::ScheduleDownloadRemoval(path);
    platform::OwnedFile file(platform::OpenDownloadForCheck(path));
    UpdateSignature::SignedHead head;
    if (file && UpdateSignature::VerifySignedFile(file.get(), key, &head) == UpdateSignature::Verdict::Valid &&
        IsOfferedProgram(head, offeredVersion) && platform::MarkDownloadRunnable(file.get()))
        return file;
    file.reset();
    platform::RemoveUpdateDownload(path);
    return nullptr;
}

// The running program's path is the only argument the new program receives.
bool LaunchUpdate(const platform::OwnedFile& accepted, const wxString& path)
{
    const wxString installed = platform::ExecutablePath();
    if (accepted && !installed.empty() && platform::StartDownload(accepted.get(), path, {installed}))
        return true;
    platform::RemoveUpdateDownload(path);
    return false;
}
