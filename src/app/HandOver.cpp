#include "app/HandOver.h"

#include "BuildFacts.h"
#include "app/ProgramMarker.h"
#include "platform/Platform.h"
#include "update/ProgramStart.h"
#include "update/SignatureTrailer.h"

#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <vector>

namespace {

constexpr int kPasses = 11;
constexpr int kBusyWaits = 10;

// The data flow of the old hand-over (eleven passes of a tenth of the size) into a file beside
// the target, which then takes the target's place in one step: a copy that fails halfway leaves
// the old program whole.
bool CopyOver(wxInputStream& source, const wxString& target)
{
    return platform::ReplaceFileAtomically(target, [&source](std::FILE* out) {
        const size_t size = source.GetSize();
        const size_t chunk = size / 10;
        std::vector<char> buffer(chunk);
        size_t copied = 0;
        bool written = true;
        for (int pass = 0; pass < kPasses && written; ++pass)
        {
            source.Read(buffer.data(), chunk);
            const size_t got = source.LastRead();
            written = std::fwrite(buffer.data(), 1, got, out) == got;
            copied += got;
        }
        // Shorter than 90 bytes the passes leave a tail behind; such a copy never replaces anything.
        return written && copied == size;
    });
}

} // namespace

wxString HandOverTargetPath(const std::vector<wxString>& args)
{
    wxString target;
    for (size_t i = 1; i < args.size(); ++i)
    {
        if (i > 1)
            target += ' ';
        target += args[i];
    }
    return target;
}

bool CarriesProgramMarker(const wxString& path)
{
    platform::OwnedFile file(wxFopen(path, "rb"));
    if (!file)
        return false;
    const size_t overlap = lumoraProgramMarkerSize - 1;
    std::vector<char> window(overlap + 1024 * 1024);
    size_t kept = 0;
    std::uint64_t scanned = 0;
    while (scanned <= UpdateSignature::kMaxSignedFileSize)
    {
        const size_t got = std::fread(window.data() + kept, 1, window.size() - kept, file.get());
        if (got == 0)
            return false;
        scanned += got;
        const size_t filled = kept + got;
        const char* begin = window.data();
        const char* end = begin + filled;
        if (std::search(begin, end, lumoraProgramMarker, lumoraProgramMarker + lumoraProgramMarkerSize) != end)
            return true;
        kept = std::min(overlap, filled);
        std::memmove(window.data(), end - kept, kept);
    }
    return false;
}

bool IsProgramOfOurs(const wxString& path)
{
    if (!platform::IsOwnRunnableFile(path))
        return false;
    platform::OwnedFile file(wxFopen(path, "rb"));
    char opening[4] = {};
    if (!file || std::fread(opening, 1, sizeof opening, file.get()) != sizeof opening)
        return false;
    const bool elf = std::memcmp(opening, "\x7f" "ELF", 4) == 0;
    const bool windowsProgram = std::memcmp(opening, "MZ", 2) == 0;
    return (elf || windowsProgram) && CarriesProgramMarker(path);
}

HandOverOutcome HandOver(const wxString& source, const std::vector<wxString>& args, const HandOverActions& actions)
{
    // The program that started this one needs a moment to end.
    actions.sleep(1);

    const wxString target = platform::ResolvedPath(HandOverTargetPath(args));
    if (target.empty() || !IsProgramOfOurs(target) || platform::IsSameFile(source, target))
        return HandOverOutcome::TargetNotOurs;
    // The copy takes the target's place by renaming, which Linux would allow while the old program
    // still runs; a running target is left alone all the same, as where it cannot be opened: the
    // old process would go on with the old code and the start below would add a second one.
    // A program that is slow to end (a busy machine) gets a few more seconds: once this mode
    // gives up, it must still be running, or the reader would be left with none.
    for (int wait = 0; platform::ProgramFileBusy(target); ++wait)
    {
        if (wait == kBusyWaits)
            return HandOverOutcome::TargetBusy;
        actions.sleep(1);
    }

    wxLogNull quiet; // an unreadable source is an outcome here, not a message
    wxFFileInputStream sourceStream(source, "rb");
    if (!sourceStream.IsOk() || sourceStream.GetSize() == 0)
        return HandOverOutcome::SourceUnreadable;

    actions.openBrowser(ContentServerUrl() + "forum/viewtopic.php?f=5&t=5");
    actions.sleep(2);

    if (!CopyOver(sourceStream, target))
        return HandOverOutcome::CopyFailed;
    actions.startProgram(target);
    return HandOverOutcome::Replaced;
}

void RunHandOverMode(const std::vector<wxString>& args, const std::function<void(const wxString& url)>& openBrowser)
{
    // No window opens in this mode: whatever the toolkit reports goes to stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    // The source is the running program's own file, whatever argument 0 says and whatever has
    // been put at its name since it started.
    const wxString source = platform::RunningProgramFile();

    HandOverActions actions;
    actions.sleep = [](int seconds) { wxSleep(seconds); };
    actions.openBrowser = openBrowser;
    actions.startProgram = [](const wxString& program) { StartProgram({program}); };
    const HandOverOutcome outcome = HandOver(source, args, actions);
    // The program that started this one has ended: when the copy could not be made, the old
    // program, whole as it was, comes back, so the reader is never left without one.
    if (outcome == HandOverOutcome::SourceUnreadable || outcome == HandOverOutcome::CopyFailed)
        actions.startProgram(platform::ResolvedPath(HandOverTargetPath(args)));

    // A downloaded update has done its work (or cannot do it): its private folder goes.
    platform::RemoveUpdateDownload(platform::ExecutablePath());
    std::_Exit(0);
}
