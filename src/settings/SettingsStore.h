#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <string>

// Key -> value, ordered by plain code-unit comparison; one per process.
using SettingsMap = std::map<wxString, wxString>;

// The process-wide settings map; lives until the process ends.
SettingsMap& TheSettings();
// Full path of the settings file; empty until InitSettings.
const wxString& SettingsFilePath();

// Defaults, then the file in the settings folder over them.
void InitSettings();
void LoadSettingsFile();
// The only write of the file. False when the new file did not arrive; the old one is then whole.
bool SaveSettingsFile();

bool GetSettingBool(const wxString& key);
int GetSettingInt(const wxString& key);
// For values past 32 bits, such as seconds since 1970 after 2038.
long long GetSettingInt64(const wxString& key);
void SetSetting(const wxString& key, const wxString& value);
// The day of `now` at the stored start time (local); `now` itself when the value has no colon.
wxDateTime TodayAtStartTime(const wxDateTime& now = wxDateTime::Now());

// The file's text and its reading, apart from the file itself.
std::string SettingsFileText(const SettingsMap& settings);
// Sets an entry for every element under the root; false (and nothing set) for unreadable text.
bool ReadSettingsText(const std::string& bytes, SettingsMap& settings);
// Decimal prefix of the text (leading blanks, an optional sign, digits), held to 32 bits.
int ParseIntPrefix(const wxString& text);
// The same prefix held to 64 bits.
long long ParseInt64Prefix(const wxString& text);
