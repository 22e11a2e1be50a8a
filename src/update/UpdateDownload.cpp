#include "update/UpdateDownload.h"

#include "BuildConfig.h"
#include "platform/UpdateFiles.h"
#include "update/ProgramStart.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kTailChunk = 64 * 1024;

bool IsKnownLength(std::size_t length)
{
    return length != 0 && length != static_cast<std::size_t>(-1);
}

// Reads up to `size` bytes; false when the stream has nothing more to give.
bool ReadInto(wxInputStream& body, std::vector<char>& buffer, std::size_t size, std::size_t& got)
{
    body.Read(buffer.data(), size);
    got = body.LastRead();
    return got == size;
}

} // namespace

wxString UpdateDownloadUrl()
{
    return LUMORA_WEBSITE_URL "/Lumora.exe";
}

ReceiveResult ReceiveBody(wxInputStream& body, std::FILE* out, const DownloadProgress& progress, std::size_t limit)
{
    const std::size_t length = body.GetSize();
    const bool known = IsKnownLength(length);
    if (known && length > limit)
        return ReceiveResult::TooLarge;

    const std::size_t chunk = known ? DownloadChunkSize(length) : 0;
    std::vector<char> buffer(std::max(chunk, kTailChunk));
    std::size_t total = 0;
    bool more = true;
    auto store = [&](std::size_t got) {
        total += got;
        return std::fwrite(buffer.data(), 1, got, out) == got;
    };

    if (known)
    {
        for (int pass = 0; pass < kDownloadPasses; ++pass)
        {
            progress(DownloadGaugeValue(pass));
            std::size_t got = 0;
            if (chunk > 0 && more)
                more = ReadInto(body, buffer, chunk, got);
            if (!store(got))
                return ReceiveResult::WriteFailed;
        }
    }
    // The passes leave the tail of a short body behind, and an unknown length gets no passes at all.
    while (more && (!known || total < length))
    {
        std::size_t got = 0;
        more = ReadInto(body, buffer, kTailChunk, got);
        if (!store(got))
            return ReceiveResult::WriteFailed;
        if (total > limit)
            return ReceiveResult::TooLarge;
        if (!known)
            progress(kPulse);
    }
    if (std::fflush(out) != 0)
        return ReceiveResult::WriteFailed;
    if (known)
        return total == length ? ReceiveResult::Complete : ReceiveResult::Truncated;
    return body.GetLastError() == wxSTREAM_READ_ERROR ? ReceiveResult::ReadFailed : ReceiveResult::Complete;
}

wxString ReceiveUpdate(wxInputStream* body, const DownloadProgress& progress, std::size_t limit)
{
    const wxString folder = MakeUpdateDownloadFolder();
    if (folder.empty())
        return wxString();
    const wxString path = folder + wxFILE_SEP_PATH + "Lumora.exe";
    if (body == nullptr)
        return path;

    std::FILE* out = CreateDownloadFile(path);
    if (out == nullptr)
    {
        RemoveUpdateDownload(path);
        return wxString();
    }
    const ReceiveResult result = ReceiveBody(*body, out, progress, limit);
    const bool closed = std::fclose(out) == 0;
    if (result != ReceiveResult::Complete || !closed)
    {
        RemoveUpdateDownload(path);
        return wxString();
    }
    return path;
}

bool AcceptUpdate(const wxString& path, const UpdateSignature::PublicKey& key)
{
    if (path.empty())
        return false;
    ScheduleDownloadRemoval(path);
    UpdateSignature::Verdict verdict = UpdateSignature::Verdict::Unreadable;
    if (std::FILE* file = wxFopen(path, "rb"))
    {
        verdict = UpdateSignature::VerifySignedFile(file, key);
        std::fclose(file);
    }
    if (verdict == UpdateSignature::Verdict::Valid && MarkDownloadRunnable(path))
        return true;
    RemoveUpdateDownload(path);
    return false;
}

bool LaunchUpdate(const wxString& path)
{
    const wxString installed = OwnProgramPath();
    if (!installed.empty() && StartProgram({path, installed}))
        return true;
    RemoveUpdateDownload(path);
    return false;
}
