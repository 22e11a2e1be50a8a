// The Windows side of the platform layer, against the real registry, file system and sockets
// (run under Wine in a scratch prefix by scripts/test-windows.sh).
#include "ScratchFolder.h"
#include "app/HandOver.h"
#include "content/HttpGet.h"
#include "content/ProxyConfig.h"
#include "content/SystemProxy.h"
#include "platform/Platform.h"
#include "settings/Autostart.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <wx/log.h>
#include <wx/msw/registry.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const wxString userRunKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wxString machineRunKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wxString internetSettingsKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Puts a registry value back as it was (or removes it) when the test ends.
class SavedRegistryValue
{
public:
    // had comes from the success of the query. A DWORD is kept as a number and any other type as
    // raw text.
    SavedRegistryValue(const wxString& keyName, const wxString& valueName) : key(keyName), name(valueName)
    {
        if (key.Exists() && key.HasValue(name))
        {
            type = key.GetValueType(name);
            had = type == wxRegKey::Type_Dword ? key.QueryValue(name, &number) : key.QueryRawValue(name, text);
        }
    }
    ~SavedRegistryValue()
    {
        // wxLogNull keeps toolkit error messages quiet while restoring, for example when deleting
        // a value that is absent.
        wxLogNull quiet;
        if (!had)
            key.DeleteValue(name);
        else if (type == wxRegKey::Type_Dword)
            key.SetValue(name, number);
        else
            key.SetValue(name, text);
    }

private:
    wxRegKey key;
    wxString name;
    bool had = false;
    wxRegKey::ValueType type = wxRegKey::Type_None;
    long number = 0;
    wxString text;
};

// Returns an empty string when the key or the value is missing.
wxString RegistryText(const wxString& keyName, const wxString& valueName)
{
    wxRegKey key(keyName);
    wxString value;
    if (key.Exists() && key.HasValue(valueName))
        key.QueryValue(valueName, value);
    return value;
}

// A loopback HTTP server on its own thread that answers every path and counts the requests.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        // Every GET path gets the same small XML body and a hit. As a proxy, the server receives
        // requests meant for other hosts and answers them the same way.
        server.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content("<lumora><day>1</day></lumora>", "text/xml");
        });
        // Binding before the thread starts makes the port known at once.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would be lost and the loop would never end.
        for (int waited = 0; !server.is_running() && waited < 500; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~LoopbackServer()
    {
        // The startup wait in the constructor is what makes this stop reach a running loop.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + path; }

    int port = 0;
    // Atomic because the server thread increments it while the test reads it.
    std::atomic<int> hits{0};

private:
    httplib::Server server;
    std::thread thread;
};

} // namespace

TEST(WindowsAutostart, TheRunValueQuotesTheProgramAndEachArgumentOnItsOwn)
{
    SavedRegistryValue saved(userRunKey, "Lumora");
    const wxString program = platform::ExecutablePath();
    ASSERT_TRUE(program.EndsWith("lumora_unit_tests.exe")) << program;

    const wxString plain[] = {"lumora"};
    // Given only the program name, the value is the quoted path of the running executable followed
    // by autostart.
    RegisterAutostart(1, plain);
    EXPECT_EQ(RegistryText(userRunKey, "Lumora"), "\"" + program + "\" autostart");

    // A start from another place (the program was moved) takes the value over.
    wxRegKey(userRunKey).SetValue("Lumora", "\"C:\\old\\Lumora.exe\" autostart");
    const wxString withArgument[] = {"lumora", "autostart", "two words"};
    // argv[0] is replaced by the real executable path. The argument with a space is quoted on its
    // own, the given autostart is not repeated, and autostart comes last.
    RegisterAutostart(3, withArgument);
    EXPECT_EQ(RegistryText(userRunKey, "Lumora"), "\"" + program + "\" \"two words\" autostart");
}

TEST(WindowsAutostart, TheMachineWideValueIsRemovedWhereAllowed)
{
    SavedRegistryValue savedUser(userRunKey, "Lumora");
    SavedRegistryValue savedMachine(machineRunKey, "Lumora");
    wxRegKey machine(machineRunKey);
    // Writing a stale machine-wide value needs access the test may lack, so the test is skipped
    // without it.
    if (!machine.Exists() || !machine.SetValue("Lumora", "\"C:\\old\\Lumora.exe\" autostart"))
        GTEST_SKIP() << "no write access to the machine-wide Run key";
    const wxString plain[] = {"lumora"};
    RegisterAutostart(1, plain);
    EXPECT_FALSE(wxRegKey(machineRunKey).HasValue("Lumora"));
    EXPECT_FALSE(RegistryText(userRunKey, "Lumora").empty());
}

TEST(WindowsSettings, TheFileLivesInAppDataAndIsReplacedWhole)
{
    ScratchFolder scratch;
    // Pointing AppData at the scratch folder places the settings there. The settings are cleared
    // before InitSettings so that values from earlier tests do not carry over.
    ScopedEnv appData("AppData", scratch.Path().string());
    TheSettings().clear();
    InitSettings();
    EXPECT_EQ(SettingsFilePath(), WxPath(scratch / "Lumora" / "Lumora.xml"));
    SetSetting(setting::fontSize, "7");
    ASSERT_TRUE(SaveSettingsFile());
    SetSetting(setting::fontSize, "8");
    ASSERT_TRUE(SaveSettingsFile());

    TheSettings().clear();
    InitSettings();
    EXPECT_EQ(GetSettingInt(setting::fontSize), 8);
    // Nothing but the file itself: the temporary copy was renamed over it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "Lumora"))
        entries += entry.path().filename() == "Lumora.xml" ? 1 : 100;
    EXPECT_EQ(entries, 1);
    TheSettings().clear();

    // The target folder does not exist: the replacement fails, and no folder is created.
    EXPECT_FALSE(platform::ReplaceFileAtomically(WxPath(scratch / "missing" / "Lumora.xml"), "x"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

TEST(WindowsSettings, TheLegacyFolderOnDriveCGoesWhenOnlyTheOldFileIsInIt)
{
    const std::filesystem::path legacy = "C:\\Lumora";
    // The test touches a real drive path, so it skips when the folder already exists and removes
    // the folder at the end.
    if (std::filesystem::exists(legacy))
        GTEST_SKIP() << "C:\\Lumora exists already; it is not this test's to remove";
    ASSERT_TRUE(std::filesystem::create_directory(legacy));
    WriteBytes(legacy / "Lumora.xml", "<config/>");
    WriteBytes(legacy / "notes.txt", "mine");
    // Another file in the folder keeps the folder; only the settings file goes.
    platform::RemoveLegacySettings();
    EXPECT_FALSE(std::filesystem::exists(legacy / "Lumora.xml"));
    EXPECT_TRUE(std::filesystem::exists(legacy / "notes.txt"));

    std::filesystem::remove(legacy / "notes.txt");
    WriteBytes(legacy / "Lumora.xml", "<config/>");
    // With only the settings file left, the whole folder is removed.
    platform::RemoveLegacySettings();
    EXPECT_FALSE(std::filesystem::exists(legacy));
    // The error_code overload keeps cleanup from throwing when the folder is already gone.
    std::error_code ignored;
    std::filesystem::remove_all(legacy, ignored);
}

TEST(WindowsProxy, TheRegistryProxyCarriesRequestsButLoopbackStaysDirect)
{
    SavedRegistryValue enable(internetSettingsKey, "ProxyEnable");
    SavedRegistryValue server(internetSettingsKey, "ProxyServer");
    SavedRegistryValue overrides(internetSettingsKey, "ProxyOverride");
    LoopbackServer proxy;
    LoopbackServer content;
    wxRegKey key(internetSettingsKey);
    // Create(true) succeeds whether or not the key already exists.
    ASSERT_TRUE(key.Create(true));
    key.SetValue("ProxyEnable", 1L);
    key.SetValue("ProxyServer", wxString::Format("127.0.0.1:%d", proxy.port));
    // The override list names direct.invalid and the <local> token.
    key.SetValue("ProxyOverride", "direct.invalid;<local>");
    ApplySystemProxy();
    // ApplySystemProxy reads the registry values into the HTTP proxy setting.
    EXPECT_EQ(HttpProxy().port, proxy.port);

    HttpCancel cancel;
    // The .invalid host does not resolve, so this request succeeds only by going through the
    // proxy, which counts one hit.
    EXPECT_TRUE(HttpGet("http://content.invalid/day", HttpLimits{}, cancel).ok);
    EXPECT_EQ(proxy.hits, 1);
    // A loopback address goes direct: the content server counts the hit and the proxy does not.
    EXPECT_TRUE(HttpGet(content.Url("day"), HttpLimits{}, cancel).ok);
    EXPECT_EQ(content.hits, 1);
    EXPECT_EQ(proxy.hits, 1);
    HttpLimits quick;
    quick.connectSeconds = 2;
    // direct.invalid is in the override list, so it is tried directly and fails; the 2-second
    // connect limit keeps the attempt short.
    EXPECT_FALSE(HttpGet("http://direct.invalid/day", quick, cancel).ok);
    EXPECT_EQ(proxy.hits, 1);

    // Switched off: the address that stays in the registry plays no part.
    key.SetValue("ProxyEnable", 0L);
    ApplySystemProxy();
    EXPECT_TRUE(HttpProxy().host.empty());
    // Clears the proxy setting so that later tests run without one.
    SetHttpProxy(ProxySetting{});
}

TEST(WindowsUpdateFiles, TheDownloadGetsAFreshFolderOfItsOwnInTemp)
{
    ScratchFolder scratch;
    // Pointing Temp at the scratch folder makes download folders appear there.
    ScopedEnv temp("Temp", scratch.Path().string());
    const wxString folder = platform::MakeUpdateDownloadFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.StartsWith(WxPath(scratch / "lumora-update-"))) << folder;
    // A second call makes another folder rather than reusing the first.
    EXPECT_NE(platform::MakeUpdateDownloadFolder(), folder);

    const wxString path = folder + "\\Lumora.exe";
    std::FILE* file = platform::CreateDownloadFile(path);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // An existing file is not created again; the call returns null.
    EXPECT_EQ(platform::CreateDownloadFile(path), nullptr);
    EXPECT_TRUE(platform::IsUpdateDownload(path));

    // A program of the same name elsewhere is never taken for a download.
    WriteBytes(scratch / "Lumora.exe", "x");
    EXPECT_FALSE(platform::IsUpdateDownload(WxPath(scratch / "Lumora.exe")));
    // A file outside a download folder is left in place.
    platform::RemoveUpdateDownload(WxPath(scratch / "Lumora.exe"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "Lumora.exe"));

    platform::RemoveUpdateDownload(path);
    // Removing the download also removes its folder.
    EXPECT_FALSE(std::filesystem::exists(folder.ToStdString()));
}

TEST(WindowsHandOver, ARunningTargetIsRefusedAndAStoppedOneReplaced)
{
    ScratchFolder scratch;
    const wxString self = platform::ExecutablePath();
    ASSERT_FALSE(self.empty());
    const std::filesystem::path copy = scratch / "Lumora.exe";
    std::filesystem::copy_file(self.ToStdString(), copy);
    // The running test program's own file is busy; its copy is not running.
    EXPECT_TRUE(platform::ProgramFileBusy(self));
    EXPECT_FALSE(platform::ProgramFileBusy(WxPath(copy)));

    std::vector<wxString> started;
    HandOverActions actions;
    actions.sleep = [](int) {};
    actions.openBrowser = [](const wxString&) {};
    actions.startProgram = [&](const wxString& program) { started.push_back(program); };

    // The second list entry names the file to replace. Because that file is the running program,
    // HandOver returns TargetBusy and starts nothing.
    EXPECT_EQ(HandOver(WxPath(copy), {"x", self}, actions), HandOverOutcome::TargetBusy);
    EXPECT_TRUE(started.empty());

    // old.bin gets 4096 extra bytes in front of the copy's bytes, so a replacement shows as a
    // change in content.
    WriteBytes(scratch / "old.bin", ReadBytes(copy).substr(0, 4096) + ReadBytes(copy));
    const std::string expected = ReadBytes(copy);
    // After replacement, old.bin holds exactly the copy's bytes, and one program start has been
    // recorded.
    EXPECT_EQ(HandOver(WxPath(copy), {"x", WxPath(scratch / "old.bin")}, actions), HandOverOutcome::Replaced);
    EXPECT_EQ(ReadBytes(scratch / "old.bin"), expected);
    ASSERT_EQ(started.size(), 1u);
}
