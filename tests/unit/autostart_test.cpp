/*
 * Tests how the log-on start command is built and registered: argument order, quoting for desktop
 * entry Exec values and Windows command lines, and when RegisterDesktopAutostart writes, leaves
 * alone or replaces the user's entry and removes a machine-wide one. Exec values are checked by
 * parsing them back with ParseExec, a strict reader of the desktop entry rules whose own
 * strictness is tested as well. File tests stay inside a ScratchFolder, with the user and machine
 * folders passed in directly or pointed to through XDG variables.
 */
#include "ScratchFolder.h"
#include "platform/Platform.h"
#include "settings/Autostart.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

// Reads an Exec value the way a desktop environment does: first the file's string escapes, then
// the argument quoting, then %% for a percent sign. Nothing when the value breaks the rules
// (a reserved character outside quotes, an open quote, a field code).
std::optional<std::vector<std::string>> ParseExec(const std::string& value)
{
    // First pass undoes the key file escapes \s, \n, \t, \r and \\; any other escape, or a
    // backslash at the very end, refuses the value.
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] != '\\')
        {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i])
        {
        case 's': unescaped += ' '; break;
        case 'n': unescaped += '\n'; break;
        case 't': unescaped += '\t'; break;
        case 'r': unescaped += '\r'; break;
        case '\\': unescaped += '\\'; break;
        default: return std::nullopt;
        }
    }

    // Second pass splits on blanks; outside quotes these characters refuse the value, so a bare
    // dollar, quote or backslash never reaches an argument.
    const std::string reserved = "\t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    for (size_t i = 0; i < unescaped.size(); ++i)
    {
        const char c = unescaped[i];
        // A run of blanks ends one argument and starts none, so a double blank gives no empty
        // argument; only a quoted "" can.
        if (c == ' ')
        {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        }
        else if (c == '"')
        {
            // A quoted argument stands whole: it starts and ends at a blank or at the ends of the value.
            if (inArgument)
                return std::nullopt;
            inArgument = true;
            for (++i;; ++i)
            {
                if (i >= unescaped.size())
                    return std::nullopt;
                if (unescaped[i] == '"')
                    break;
                // Inside quotes a dollar or backquote is refused, and a backslash may only stand
                // before a quote, backquote, dollar or backslash, which it then stands for:
                // "/a/\$b" gives /a/$b.
                if (unescaped[i] == '$' || unescaped[i] == '`')
                    return std::nullopt;
                if (unescaped[i] == '\\')
                {
                    if (i + 1 >= unescaped.size() || std::string("\"`$\\").find(unescaped[i + 1]) == std::string::npos)
                        return std::nullopt;
                    ++i;
                }
                current += unescaped[i];
            }
            // A closing quote must be followed by a blank or by the end, so "/a"b is refused.
            if (i + 1 < unescaped.size() && unescaped[i + 1] != ' ')
                return std::nullopt;
        }
        else if (reserved.find(c) != std::string::npos)
        {
            return std::nullopt;
        }
        else
        {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument)
        arguments.push_back(current);

    // Third pass, argument by argument: %% becomes %, and any other percent, such as the field
    // code %f or a trailing %, refuses the value.
    for (std::string& argument : arguments)
    {
        std::string plain;
        for (size_t i = 0; i < argument.size(); ++i)
        {
            if (argument[i] == '%' && (i + 1 >= argument.size() || argument[++i] != '%'))
                return std::nullopt;
            plain += argument[i];
        }
        argument = plain;
    }
    return arguments;
}

std::string Utf8(const wxString& text)
{
    // The buffer's own length is used, so the UTF-8 bytes are copied exactly.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> result;
    for (const wxString& text : texts)
        result.push_back(Utf8(text));
    return result;
}

// The Exec value of the entry's [Desktop Entry] group.
std::string ExecOf(const std::string& entry)
{
    std::istringstream lines(entry);
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line))
    {
        // Every line opening with [ starts a group, so an Exec= in a later group such as a desktop
        // action is skipped; empty when the main group has none.
        if (line.rfind("[", 0) == 0)
            inGroup = line == "[Desktop Entry]";
        else if (inGroup && line.rfind("Exec=", 0) == 0)
            return line.substr(5);
    }
    return "";
}

TEST(AutostartCommand, ProgramThenFurtherArgumentsThenTheMarker)
{
    const wxString program = "/opt/lumora/bin/lumora";
    // argv[0] gives way to the program path and an exact lower-case autostart is moved to the end;
    // AUTOSTART counts as an ordinary argument, so the marker is added after it.
    const std::vector<std::pair<std::vector<wxString>, std::vector<wxString>>> cases = {
        {{"lumora"}, {program, "autostart"}},
        {{"lumora", "autostart"}, {program, "autostart"}},
        {{"lumora", "autostart", "--extra"}, {program, "--extra", "autostart"}},
        {{"lumora", "AUTOSTART"}, {program, "AUTOSTART", "autostart"}},
    };
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(AutostartCommand(program, static_cast<int>(args.size()), args.data()), expected)
            << "with " << args.size() << " arguments";
}

TEST(AutostartCommand, ExecValueRoundTripsThroughDesktopEntryQuoting)
{
    const std::vector<std::string> programs = {
        "/usr/bin/lumora",
        "/opt/My Apps/lumora",
        "/home/a/it's \"quoted\"/lumora",
        "/home/a/$HOME/lumora",
        "/home/a/back\\slash\\/lumora",
        "/home/a/100% sure/lumora",
        "/home/a/tab\there/new\nline/lumora",
        "/home/a/\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91/lumora",
        "/home/a/;&|<>~*?#()`/lumora",
        "/home/a/Exec=x/lumora",
    };
    for (const std::string& program : programs)
    {
        // Each awkward path is joined by an argument with a blank and an empty one, which must
        // come back as empty text rather than vanish.
        const std::vector<wxString> command = {wxString::FromUTF8(program), "--extra arg", "", "autostart"};
        const wxString exec = DesktopExecValue(command);
        // An Exec value is one line of the entry file, so a newline in the path has to come out
        // escaped.
        EXPECT_EQ(exec.Find('\n'), wxNOT_FOUND) << program;
        const auto parsed = ParseExec(Utf8(exec));
        ASSERT_TRUE(parsed.has_value()) << program << " gave " << Utf8(exec);
        EXPECT_EQ(*parsed, Utf8(command)) << program << " gave " << Utf8(exec);
    }
    // A path and argument that need no quoting are written bare, one blank apart.
    EXPECT_EQ(DesktopExecValue({"/usr/bin/lumora", "autostart"}), "/usr/bin/lumora autostart");
}

TEST(AutostartCommand, TheTestsReaderRefusesWhatDesktopsRefuse)
{
    // The round trip above is only as strict as this reader.
    for (const char* exec : {"\"/a/$HOME\"", "\"/a/`id`\"", "\"/a/\"b\"\"", "\"/a\"b", "a\"b\"", "\"/a", "/a/$x",
                             "/a %f", "\"/a\\x\""})
        EXPECT_FALSE(ParseExec(exec).has_value()) << exec;
    EXPECT_EQ(ParseExec("\"/a/\\\\$b\" x"), (std::vector<std::string>{"/a/$b", "x"}));
}

TEST(AutostartCommand, WindowsCommandLineQuotesEachElementOnItsOwn)
{
    // Each element is judged alone: a blank or empty text forces quotes, an inner quote gets a
    // backslash, and a backslash before the closing quote is doubled so it cannot escape it; the
    // program path is quoted in every case here, even without a blank.
    const std::vector<std::pair<std::vector<wxString>, wxString>> cases = {
        {{"C:\\Program Files\\Lumora\\Lumora.exe", "autostart"}, "\"C:\\Program Files\\Lumora\\Lumora.exe\" autostart"},
        {{"C:\\L.exe", "two words", "autostart"}, "\"C:\\L.exe\" \"two words\" autostart"},
        {{"C:\\L.exe", "say \"hi\"", "autostart"}, "\"C:\\L.exe\" \"say \\\"hi\\\"\" autostart"},
        {{"C:\\L.exe", "C:\\dir with blank\\", "autostart"}, "\"C:\\L.exe\" \"C:\\dir with blank\\\\\" autostart"},
        {{"C:\\L.exe", "", "autostart"}, "\"C:\\L.exe\" \"\" autostart"},
    };
    for (const auto& [command, expected] : cases)
        EXPECT_EQ(WindowsCommandLine(command), expected);
}

class DesktopAutostart : public ::testing::Test
{
protected:
    // Returns a zeroed record when stat fails, so a missing file shows inode 0.
    struct stat Stat(const std::filesystem::path& path) const
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info;
    }

    ScratchFolder scratch;
    // Both autostart folders live in the scratch folder and are handed to RegisterDesktopAutostart
    // directly, so no real XDG folder is read or written.
    const std::filesystem::path userFolder = scratch / "config" / "autostart";
    const std::filesystem::path machineFolder = scratch / "xdg" / "autostart";
    const std::filesystem::path userEntry = userFolder / "Lumora.desktop";
    const std::filesystem::path machineEntry = machineFolder / "Lumora.desktop";
    const std::vector<wxString> command = {"/opt/lumora/bin/lumora", "autostart"};
    const std::vector<wxString> moved = {"/home/me/New Place/lumora", "autostart"};

    bool Register(const std::vector<wxString>& cmd)
    {
        return RegisterDesktopAutostart(cmd, WxPath(userFolder), {WxPath(machineFolder)});
    }
};

TEST_F(DesktopAutostart, FirstRegistrationWritesTheEntry)
{
    EXPECT_TRUE(Register(command));
    const std::string entry = ReadBytes(userEntry);
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos) << entry;
    EXPECT_EQ(ExecOf(entry), "/opt/lumora/bin/lumora autostart");
    // Nothing but the entry is left in the user's folder.
    size_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(userFolder))
        files += item.path().filename() == "Lumora.desktop" ? 0 : 1;
    EXPECT_EQ(files, 0u);
}

TEST_F(DesktopAutostart, SecondRegistrationFromTheSamePathLeavesTheFileAlone)
{
    ASSERT_TRUE(Register(command));
    // The user turned it off in the desktop's settings.
    WriteBytes(userEntry, ReadBytes(userEntry) + "Hidden=true\nX-GNOME-Autostart-enabled=false\n");
    const std::string before = ReadBytes(userEntry);
    const struct stat old = Stat(userEntry);

    // The same command again reports no change, and the file keeps its inode, its modification
    // time to the nanosecond and its bytes, so the user's Hidden and disabled keys survive.
    EXPECT_FALSE(Register(command));
    const struct stat now = Stat(userEntry);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
    EXPECT_EQ(ReadBytes(userEntry), before);
}

TEST_F(DesktopAutostart, AMovedProgramRewritesTheCommandAndKeepsTheUsersKeys)
{
    ASSERT_TRUE(Register(command));
    // Adds a user key and a second group with its own Exec line, both of which must come through
    // the rewrite unchanged.
    WriteBytes(userEntry, ReadBytes(userEntry) + "Hidden=true\n[Desktop Action x]\nExec=other\n");
    const ino_t oldInode = Stat(userEntry).st_ino;

    EXPECT_TRUE(Register(moved));
    const std::string entry = ReadBytes(userEntry);
    // The new path has a blank, so its Exec value comes back quoted.
    EXPECT_EQ(ExecOf(entry), "\"/home/me/New Place/lumora\" autostart");
    EXPECT_NE(entry.find("\nHidden=true\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\n[Desktop Action x]\nExec=other\n"), std::string::npos) << entry;
    // A new file took the old one's place whole, rather than the old one being rewritten in place.
    EXPECT_NE(Stat(userEntry).st_ino, oldInode);
    // Once the moved path is written, registering it again changes nothing.
    EXPECT_FALSE(Register(moved));
}

TEST_F(DesktopAutostart, AnEntryThatIsNotADesktopEntryIsReplaced)
{
    std::filesystem::create_directories(userFolder);
    // An empty file, binary bytes and an Exec line with no group header each count as not a
    // desktop entry.
    for (const std::string& junk : {std::string(""), std::string("\xFF\xFE\x00\x01", 4), std::string("Exec=/x\n")})
    {
        WriteBytes(userEntry, junk);
        EXPECT_TRUE(Register(command));
        EXPECT_EQ(ExecOf(ReadBytes(userEntry)), "/opt/lumora/bin/lumora autostart");
    }
}

TEST_F(DesktopAutostart, MachineWideEntryIsRemovedWhenTheUserMay)
{
    std::filesystem::create_directories(machineFolder);
    WriteBytes(machineEntry, "[Desktop Entry]\nExec=/old/lumora autostart\n");
    WriteBytes(machineFolder / "other.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(Register(command));
    EXPECT_FALSE(std::filesystem::exists(machineEntry));
    EXPECT_TRUE(std::filesystem::exists(machineFolder / "other.desktop"));
    EXPECT_TRUE(std::filesystem::exists(userEntry));
}

TEST_F(DesktopAutostart, MachineWideEntryStaysWhenTheUserMayNotRemoveIt)
{
    // A root-owned machine folder and an ordinary user: the system's own rules refuse the removal.
    namespace fs = std::filesystem;
    std::filesystem::create_directories(machineFolder);
    std::filesystem::create_directories(userFolder);
    WriteBytes(machineEntry, "[Desktop Entry]\nExec=/old/lumora autostart\n");
    // Every folder on the way to both autostart folders is made readable and searchable by others
    // so the unprivileged child can reach them; the user folder is opened to everyone so the child
    // can write its entry there.
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& folder : {scratch.Path(), scratch / "xdg", scratch / "config"})
        fs::permissions(folder, readable);
    // Read-only for its owner too, for a run of the tests without root.
    fs::permissions(machineFolder, readable & ~fs::perms::owner_write);
    fs::permissions(userFolder, fs::perms::all);

    // The child exits 0 when registration succeeds although the machine entry cannot go, 1 when it
    // fails, and 100 when rights could not be dropped; -1 comes back if the child did not exit
    // normally.
    const int result = RunAsOrdinaryUser([&] {
        if (::access(machineFolder.c_str(), W_OK) == 0)
            return 3; // the folder is writable after all: the test would prove nothing
        return Register(command) ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::filesystem::exists(machineEntry));
    EXPECT_EQ(ExecOf(ReadBytes(userEntry)), "/opt/lumora/bin/lumora autostart");
}

TEST_F(DesktopAutostart, RegisterAutostartUsesThisProgramsRealPathAndTheXdgFolders)
{
    // RegisterAutostart finds its folders through these variables: the user folder under
    // XDG_CONFIG_HOME, the machine folders under XDG_CONFIG_DIRS.
    ScopedEnv configHome("XDG_CONFIG_HOME", (scratch / "config").string());
    ScopedEnv configDirs("XDG_CONFIG_DIRS", (scratch / "xdg").string());
    std::filesystem::create_directories(machineFolder);
    WriteBytes(machineEntry, "[Desktop Entry]\n");

    // The relative argv[0] must give way to this process's own executable path, with --later kept
    // before the marker, which moves to the end.
    const std::vector<wxString> args = {"./relative/lumora", "autostart", "--later"};
    RegisterAutostart(static_cast<int>(args.size()), args.data());
    const auto parsed = ParseExec(ExecOf(ReadBytes(userEntry)));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, (std::vector<std::string>{Utf8(platform::ExecutablePath()), "--later", "autostart"}));
    EXPECT_FALSE(std::filesystem::exists(machineEntry));
}

}
