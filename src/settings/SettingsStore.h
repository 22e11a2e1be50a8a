#pragma once
#include "settings/SettingKeys.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <type_traits>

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

// Readers insert a missing key with an empty value, which the next save writes like any other.
bool GetSettingBool(const FlagSetting& key);
int GetSettingInt(const NumberSetting& key);
// Past 32 bits: seconds since 1970 go on after 2038.
long long GetSettingInt64(const SecondsSetting& key);
// Any key of SettingKeys.h; the text is stored as it stands, checked by no one.
template <typename Key>
void SetSetting(const Key& key, const wxString& value)
{
    static_assert(std::is_same_v<Key, FlagSetting> || std::is_same_v<Key, NumberSetting> ||
                      std::is_same_v<Key, SecondsSetting> || std::is_same_v<Key, ClockSetting>,
                  "a setting key of SettingKeys.h");
    TheSettings()[key.name] = value;
}
// A flag's text as the file holds it.
const char* FlagText(bool value);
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
