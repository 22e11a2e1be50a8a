/*
 * Keeps one process-wide HTTP proxy setting behind a mutex, with the parsing and host matching
 * around it. ParseProxyAddress and ParseNoProxyList turn address and exemption texts into a
 * ProxySetting, and UsesProxy decides per host whether a connection goes through it. HttpProxy
 * returns a copy, so a later SetHttpProxy cannot change a setting already read.
 */
#include "content/ProxyConfig.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

std::mutex proxyMutex;
ProxySetting& CurrentProxy()
{
    // A function-local static is built on first use; every read and write of it holds proxyMutex.
    static ProxySetting proxy;
    return proxy;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void SetHttpProxy(const ProxySetting& proxy)
{
    std::lock_guard<std::mutex> lock(proxyMutex);
    CurrentProxy() = proxy;
}

ProxySetting HttpProxy()
{
    std::lock_guard<std::mutex> lock(proxyMutex);
    return CurrentProxy();
}

bool ParseProxyAddress(const std::string& text, ProxySetting& proxy)
{
    std::string rest = Trim(text);
    const auto scheme = rest.find("://");
    if (scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    const auto at = rest.rfind('@');
    if (at != std::string::npos)
        rest = rest.substr(at + 1);
    const auto colon = rest.rfind(':');
    // The last colon separates the port, so a bracketed IPv6 host keeps its own colons; ';', '='
    // or a space mark a per-protocol list, which is refused.
    if (colon == std::string::npos || colon == 0 || rest.find_first_of(";= ") != std::string::npos)
        return false;
    const std::string port = rest.substr(colon + 1);
    // Five digits at most keeps stoi from overflowing; `proxy` is written only after every check
    // passed.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit))
        return false;
    const int number = std::stoi(port);
    if (number < 1 || number > 65535)
        return false;
    proxy.host = rest.substr(0, colon);
    proxy.port = number;
    return true;
}

std::vector<std::string> ParseNoProxyList(const std::string& list)
{
    std::vector<std::string> hosts;
    std::size_t start = 0;
    while (start <= list.size())
    {
        // The last entry ends at the text's end; empty pieces between repeated separators are
        // dropped.
        const auto end = std::min(list.find_first_of(", ;", start), list.size());
        const std::string entry = Lower(Trim(list.substr(start, end - start)));
        if (!entry.empty())
            hosts.push_back(entry);
        start = end + 1;
    }
    return hosts;
}

bool UsesProxy(const ProxySetting& proxy, const std::string& host)
{
    const std::string name = Lower(host);
    if (proxy.host.empty() || IsLoopback(name))
        return false;
    for (const std::string& exempt : proxy.exemptHosts)
    {
        if (exempt == "*" || (exempt == "<local>" && name.find('.') == std::string::npos))
            return false;
        // "example.org" and ".example.org" both exempt example.org itself and every name ending in
        // ".example.org", but not "notexample.org".
        const std::string suffix = exempt[0] == '.' ? exempt : "." + exempt;
        if (name == exempt || name == suffix.substr(1) || EndsWith(name, suffix))
            return false;
    }
    return true;
}
