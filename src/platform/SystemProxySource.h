#pragma once
#include <functional>
#include <string>

// The HTTP proxy that the operating system's settings name, as text; empty address: none.
struct SystemProxyText
{
    std::string address;     // "host:port" or a URL of the proxy
    std::string exemptions;  // hosts reached directly, separated by commas or semicolons
};

SystemProxyText ReadSystemProxy();

// The environment convention (http_proxy before HTTP_PROXY, no_proxy before NO_PROXY), with the
// variables read through `lookup` so that tests need not touch the real environment.
SystemProxyText ProxyFromEnvironment(const std::function<std::string(const char* name)>& lookup);
