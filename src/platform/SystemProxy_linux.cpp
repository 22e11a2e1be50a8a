/*
 * Finds the HTTP proxy on Linux from the environment variables first and, only when they name no
 * address, from the GNOME desktop settings read through gsettings. Its quoting is stripped, and
 * the result stays raw text for the proxy parser.
 */
#include "platform/SystemProxySource.h"

#include <cstdio>
#include <cstdlib>

namespace {

// One value of the desktop's proxy settings, or empty; the commands are fixed strings.
std::string DesktopSetting(const char* command)
{
    std::string output;
    if (FILE* pipe = popen(command, "r"))
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    // gsettings ends its output with a newline; trimming it lets "manual" and the port compare
    // exactly.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return value.substr(1, value.size() - 2);
    return value;
}

// GNOME's manual proxy; "ignore-hosts" is a list like ['localhost', '127.0.0.0/8'].
SystemProxyText DesktopProxy()
{
    // Without gsettings, or in any mode other than manual, no desktop proxy applies.
    if (std::system("command -v gsettings >/dev/null 2>&1") != 0 ||
        Unquote(DesktopSetting("gsettings get org.gnome.system.proxy mode 2>/dev/null")) != "manual")
        return {};
    const std::string host = Unquote(DesktopSetting("gsettings get org.gnome.system.proxy.http host 2>/dev/null"));
    const std::string port = DesktopSetting("gsettings get org.gnome.system.proxy.http port 2>/dev/null");
    // An empty host, or a port that is empty or "0", counts as no proxy.
    if (host.empty() || port.empty() || port == "0")
        return {};
    std::string ignored = DesktopSetting("gsettings get org.gnome.system.proxy ignore-hosts 2>/dev/null");
    std::string exemptions;
    for (char c : ignored)
        if (c != '[' && c != ']' && c != '\'')
            exemptions += c;
    return SystemProxyText{host + ":" + port, exemptions};
}

} // namespace

SystemProxyText ReadSystemProxy()
{
    const SystemProxyText fromEnvironment = ProxyFromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
    // An environment address wins even when its exemption list is empty; the desktop list is then
    // not read.
    return fromEnvironment.address.empty() ? DesktopProxy() : fromEnvironment;
}
