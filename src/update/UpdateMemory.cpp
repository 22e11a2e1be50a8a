/*
 * Keeps one try per offered version per local day. The file text is the date, a line feed and the
 * version. TriedToday compares the whole file against the text expected for today, and RememberTry
 * replaces the file atomically.
 */
#include "update/UpdateMemory.h"

#include "platform/Platform.h"
#include "settings/SmallFiles.h"

#include <wx/filename.h>

namespace {

// A date and a version text; anything far larger is not this file.
constexpr size_t kMaxMemoryBytes = 4096;

std::string LocalDate(const wxDateTime& now)
{
    return now.Format("%Y-%m-%d").ToStdString();
}

} // namespace

std::string UpdateMemoryText(const wxString& offeredVersion, const wxDateTime& now)
{
    return LocalDate(now) + "\n" + offeredVersion.ToStdString(wxConvUTF8);
}

bool RecordsTryToday(const std::string& text, const wxString& offeredVersion, const wxDateTime& now)
{
    return text == UpdateMemoryText(offeredVersion, now);
}

wxString UpdateMemoryPath()
{
    return platform::SettingsFolder() + wxFileName::GetPathSeparator() + "Lumora-update.txt";
}

// A missing or unreadable file, or one over 4096 bytes, counts as not tried, so the download goes
// ahead.
bool TriedToday(const wxString& offeredVersion, const wxDateTime& now)
{
    std::string text;
    return ReadSmallFile(UpdateMemoryPath(), kMaxMemoryBytes, text) && RecordsTryToday(text, offeredVersion, now);
}

void RememberTry(const wxString& offeredVersion, const wxDateTime& now)
{
    EnsureFolder(platform::SettingsFolder());
    platform::ReplaceFileAtomically(UpdateMemoryPath(), UpdateMemoryText(offeredVersion, now));
}
