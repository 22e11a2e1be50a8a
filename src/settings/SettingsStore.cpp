/*
 * Keeps all settings in one process-wide map of key to text. InitSettings must run first: it
 * writes the defaults, sets the file path and then lets the file's entries override them. Getters
 * parse the text each time they are called, and SaveSettingsFile writes the whole map back as XML,
 * replacing the file atomically. Keys found in the file but unknown to the program stay in the map
 * and are written back.
 */
#include "settings/SettingsStore.h"

#include "platform/Platform.h"
#include "settings/SmallFiles.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr size_t maxSettingsFileBytes = 1024 * 1024;

// Empty until InitSettings sets it, and SaveSettingsFile refuses to write while it is empty.
wxString settingsFilePath;

wxString DefaultText(const FlagSetting& key) { return FlagText(key.byDefault); }
wxString DefaultText(const NumberSetting& key) { return wxString::Format("%d", key.byDefault); }
wxString DefaultText(const ClockSetting& key) { return key.byDefault; }

// Overwrites the keys that have a default and touches no other.
void AssignDefaults(SettingsMap& settings)
{
    // lastStart has no default, so it stays absent until something writes it.
    setting::ForEachDefault([&settings](const auto& key) { settings[key.name] = DefaultText(key); });
}

}

SettingsMap& TheSettings()
{
    static SettingsMap settings;
    return settings;
}

const wxString& SettingsFilePath() { return settingsFilePath; }

void InitSettings()
{
    // Defaults go in before the file is read, so any key the file lacks keeps its default.
    AssignDefaults(TheSettings());

    const wxString folder = platform::SettingsFolder();
    platform::RemoveLegacySettings();
    EnsureFolder(folder);
    settingsFilePath = folder + wxFileName::GetPathSeparator() + "Lumora.xml";
    LoadSettingsFile();
}

void LoadSettingsFile()
{
    std::string bytes;
    // A missing or oversized file leaves the defaults in place.
    if (ReadSmallFile(settingsFilePath, maxSettingsFileBytes, bytes))
        ReadSettingsText(bytes, TheSettings());
}

bool ReadSettingsText(const std::string& bytes, SettingsMap& settings)
{
    if (bytes.empty())
        return false;
    // A broken file means defaults, silently: the toolkit's complaints must not reach the user.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxXmlDocument document;
    if (!document.Load(stream) || !document.GetRoot())
        return false;
    // Only elements: comments and stray text are not settings.
    for (const wxXmlNode* node = document.GetRoot()->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE)
            settings[node->GetName()] = node->GetNodeContent();
    return true;
}

std::string SettingsFileText(const SettingsMap& settings)
{
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("utf-8");
    document.SetFileType(wxTextFileType_Unix);
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "config");
    document.SetRoot(root);
    wxXmlNode* last = nullptr;
    for (const auto& [key, value] : settings)
    {
        wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, key);
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), value));
        // Only the first element goes through AddChild; each later one is linked after the
        // previous one, so the file keeps the map's iteration order.
        if (last)
            last->SetNext(element);
        else
            root->AddChild(element);
        last = element;
    }
    wxMemoryOutputStream stream;
    document.Save(stream, 2);
    std::string bytes(static_cast<size_t>(stream.GetLength()), '\0');
    if (!bytes.empty())
        stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool SaveSettingsFile()
{
    if (settingsFilePath.empty())
        return false;
    // The folder may have gone while the program ran; the user's settings should not go with it.
    EnsureFolder(wxPathOnly(settingsFilePath));
    return platform::ReplaceFileAtomically(settingsFilePath, SettingsFileText(TheSettings()));
}

const char* FlagText(bool value) { return value ? "true" : "false"; }

bool GetSettingBool(const FlagSetting& key)
{
    // Case is ignored and only trailing whitespace is trimmed, so "TRUE " gives true but " true"
    // gives false, and a missing value gives false.
    wxString value = TheSettings()[key.name].Lower();
    value.Trim(true);
    return value == "true";
}

// Reads leading decimal digits and ignores the rest: "12abc" gives 12, text with no digits gives
// 0, and overflow saturates at the long long limits.
long long ParseInt64Prefix(const wxString& text) { return std::wcstoll(text.wc_str(), nullptr, 10); }

int ParseIntPrefix(const wxString& text)
{
    const long long value = ParseInt64Prefix(text);
    // An out-of-range value is clamped rather than wrapped: "3000000000" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int GetSettingInt(const NumberSetting& key) { return ParseIntPrefix(TheSettings()[key.name]); }

long long GetSettingInt64(const SecondsSetting& key) { return ParseInt64Prefix(TheSettings()[key.name]); }

wxDateTime TodayAtStartTime(const wxDateTime& now)
{
    const wxString startTime = TheSettings()[setting::startTime.name];
    const int colon = startTime.Find(':');
    // Without a colon, `now` comes back unchanged, seconds included.
    if (colon == wxNOT_FOUND)
        return now;
    // A hand-edited hour or minute out of range is held to the day rather than spilling over.
    const int hour = std::min(std::max(ParseIntPrefix(startTime.Left(colon + 1)), 0), 23);
    const int minute = std::min(std::max(ParseIntPrefix(startTime.Mid(colon + 1)), 0), 59);
    // The date comes from `now`, and the seconds are zero.
    return wxDateTime(now.GetDay(), now.GetMonth(), now.GetYear(), hour, minute);
}
