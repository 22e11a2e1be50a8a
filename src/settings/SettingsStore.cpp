#include "settings/SettingsStore.h"

SettingsMap& Settings_Map()
{
    static SettingsMap map;
    return map;
}

static wxString settingsFilePath;

const wxString& SettingsFilePath() { return settingsFilePath; }

void InitSettings()
{
    SettingsMap& map = Settings_Map();
    map["startMinimized"] = "false";
    map["darkBackground"] = "false";
    map["favoriteBible"] = "2";
    map["startTime"] = "0:0";
    map["alwaysOnTop"] = "false";
    map["fontSize"] = "5";
}

void LoadSettingsFile() {}
void SaveSettingsFile() {}

bool GetSettingBool(const wxString& key)
{
    wxString value = Settings_Map()[key].Lower();
    value.Trim(true);
    return value == "true";
}

int GetSettingInt(const wxString& key)
{
    long value = 0;
    Settings_Map()[key].ToLong(&value);
    return static_cast<int>(value);
}

void SetSetting(const wxString& key, const wxString& value) { Settings_Map()[key] = value; }

wxDateTime TodayAtStartTime() { return wxDateTime::Now(); }
