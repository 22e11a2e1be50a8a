#pragma once
#include <string>
#include <vector>

// The HTTP proxy every request of the process goes through, decided once at start-up.
struct ProxySetting
{
    std::string host;  // empty: direct connections
    int port = 0;
    std::vector<std::string> exemptHosts;  // host names or ".domain" suffixes reached directly
};

void SetHttpProxy(const ProxySetting& proxy);
ProxySetting HttpProxy();

// Parses "host:port", "http://host:port/" or "user@host:port"; false when there is no usable host and port.
bool ParseProxyAddress(const std::string& text, ProxySetting& proxy);
// Splits a no_proxy list ("localhost,.example.org, 10.0.0.1") into exempt hosts.
std::vector<std::string> ParseNoProxyList(const std::string& list);
// Loopback is always reached directly, so the sample server works behind any proxy.
bool UsesProxy(const ProxySetting& proxy, const std::string& host);
