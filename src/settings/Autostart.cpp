#include "settings/Autostart.h"

#include "platform/Platform.h"
#include "settings/SmallFiles.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace {

const wxString entryName = "Lumora";
const wxString desktopGroup = "[Desktop Entry]";
// An entry is a few lines; a bigger file is not ours to edit line by line.
constexpr size_t maxEntryBytes = 64 * 1024;

// Characters that an Exec argument may carry only inside quotes.
bool NeedsDesktopQuotes(const wxString& argument)
{
    return argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != wxString::npos;
}

wxString QuoteDesktopArgument(const wxString& argument)
{
    wxString result;
    if (NeedsDesktopQuotes(argument))
    {
        result = "\"";
        for (const wxUniChar c : argument)
        {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                result += '\\';
            result += c;
        }
        result += "\"";
    }
    else
    {
        result = argument;
    }
    // A lone percent sign would start a field code.
    result.Replace("%", "%%");
    return result;
}

// The file's own escapes for string values, applied over the Exec quoting.
wxString EscapeDesktopString(const wxString& value)
{
    wxString result;
    for (const wxUniChar c : value)
    {
        if (c == '\\')
            result += "\\\\";
        else if (c == '\n')
            result += "\\n";
        else if (c == '\t')
            result += "\\t";
        else if (c == '\r')
            result += "\\r";
        else
            result += c;
    }
    return result;
}

wxString QuoteWindowsArgument(const wxString& argument, bool alwaysQuote)
{
    if (!alwaysQuote && !argument.empty() && argument.find_first_of(" \t\n\v\"") == wxString::npos)
        return argument;
    // Backslashes count only before a quotation mark: double them there.
    wxString result = "\"";
    size_t backslashes = 0;
    for (const wxUniChar c : argument)
    {
        if (c == '\\')
        {
            ++backslashes;
            continue;
        }
        result += wxString('\\', c == '"' ? backslashes * 2 + 1 : backslashes);
        backslashes = 0;
        result += c;
    }
    result += wxString('\\', backslashes * 2);
    result += "\"";
    return result;
}

wxString FreshDesktopEntry(const wxString& exec)
{
    return desktopGroup + "\nType=Application\nName=" + entryName + "\nExec=" + exec + "\nTerminal=false\n";
}

bool ReadEntryText(const wxString& path, wxString& text)
{
    std::string bytes;
    if (!ReadSmallFile(path, maxEntryBytes, bytes))
        return false;
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    return !text.empty();
}

wxString KeyOf(const wxString& line)
{
    const int equals = line.Find('=');
    return equals == wxNOT_FOUND ? wxString() : line.Left(equals).Trim(true);
}

wxString ValueOf(const wxString& line) { return line.AfterFirst('=').Trim(false); }

// The entry with its Exec line set to the value, the user's other lines kept; empty when the text has
// no desktop-entry group to edit. Sets `unchanged` when the Exec line already holds the value.
wxString EntryWithExec(const wxString& text, const wxString& exec, bool& unchanged)
{
    unchanged = false;
    wxArrayString lines = wxSplit(text, '\n', '\0');
    bool inGroup = false;
    int groupLine = -1;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        wxString line = lines[i];
        line.Trim(true);
        if (line.StartsWith("["))
        {
            if (inGroup)
                break;
            inGroup = line == desktopGroup;
            if (inGroup)
                groupLine = static_cast<int>(i);
            continue;
        }
        if (inGroup && KeyOf(line) == "Exec")
        {
            unchanged = ValueOf(line) == exec;
            lines[i] = "Exec=" + exec;
            return wxJoin(lines, '\n', '\0');
        }
    }
    if (groupLine < 0)
        return wxString();
    lines.insert(lines.begin() + groupLine + 1, "Exec=" + exec);
    return wxJoin(lines, '\n', '\0');
}

}

std::vector<wxString> AutostartCommand(const wxString& program, int argc, const wxString* argv)
{
    std::vector<wxString> command{program};
    for (int i = 1; i < argc; ++i)
        if (argv[i] != "autostart")
            command.push_back(argv[i]);
    command.push_back("autostart");
    return command;
}

wxString DesktopExecValue(const std::vector<wxString>& command)
{
    wxString line;
    for (const wxString& argument : command)
    {
        if (!line.empty())
            line += ' ';
        line += QuoteDesktopArgument(argument);
    }
    return EscapeDesktopString(line);
}

wxString WindowsCommandLine(const std::vector<wxString>& command)
{
    wxString line;
    for (size_t i = 0; i < command.size(); ++i)
    {
        if (i > 0)
            line += ' ';
        line += QuoteWindowsArgument(command[i], i == 0);
    }
    return line;
}

bool RegisterDesktopAutostart(const std::vector<wxString>& command, const wxString& userFolder,
                              const std::vector<wxString>& machineFolders)
{
    // Removal needs write access to the folder; without it the entry stays, silently.
    for (const wxString& folder : machineFolders)
    {
        const wxString machineEntry = folder + "/" + entryName + ".desktop";
        if (wxFileName::FileExists(machineEntry))
            wxRemoveFile(machineEntry);
    }

    const wxString exec = DesktopExecValue(command);
    const wxString path = userFolder + "/" + entryName + ".desktop";
    wxString text;
    wxString entry;
    if (ReadEntryText(path, text))
    {
        bool unchanged = false;
        entry = EntryWithExec(text, exec, unchanged);
        if (unchanged)
            return false;
    }
    if (entry.empty())
        entry = FreshDesktopEntry(exec);

    EnsureFolder(userFolder);
    const wxScopedCharBuffer bytes = entry.utf8_str();
    return platform::ReplaceFileAtomically(path, std::string(bytes.data(), bytes.length()));
}

void RegisterAutostart(int argc, const wxString* argv)
{
    const wxString program = platform::ExecutablePath();
    if (program.empty())
        return;
    const std::vector<wxString> command = AutostartCommand(program, argc, argv);
    // Windows keeps the command in the registry; desktops keep desktop entries.
    if (!platform::KeepRunCommand(entryName, WindowsCommandLine(command)))
        RegisterDesktopAutostart(command, platform::UserAutostartFolder(), platform::MachineAutostartFolders());
}
