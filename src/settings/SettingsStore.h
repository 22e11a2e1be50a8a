#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

#include <map>

// Key -> value, ordered by plain code-unit comparison; one per process.
using SettingsMap = std::map<wxString, wxString>;

SettingsMap& Settings_Map();
const wxString& SettingsFilePath();

void InitSettings();
void LoadSettingsFile();
void SaveSettingsFile();
bool GetSettingBool(const wxString& key);
int GetSettingInt(const wxString& key);
void SetSetting(const wxString& key, const wxString& value);
wxDateTime TodayAtStartTime();
