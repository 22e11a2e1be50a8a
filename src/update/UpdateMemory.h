#pragma once
// Which offered version was last tried, and on which day: one try a day, so an update that cannot
// be completed costs one download and never loops. Kept in a small file of its own beside the
// settings file, which the update never writes.
#include <wx/datetime.h>
#include <wx/string.h>

#include <string>

// The file's text: the local date (YYYY-MM-DD), a line feed, then the version text byte for byte.
std::string UpdateMemoryText(const wxString& offeredVersion, const wxDateTime& now);

// True when `text` records a try of exactly this version on the local date of `now`.
bool RecordsTryToday(const std::string& text, const wxString& offeredVersion, const wxDateTime& now);

// The file beside the settings file.
wxString UpdateMemoryPath();

bool TriedToday(const wxString& offeredVersion, const wxDateTime& now);
void RememberTry(const wxString& offeredVersion, const wxDateTime& now);
