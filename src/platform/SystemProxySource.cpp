/*
 * Reads each value under its lower-case name first, taking the upper-case one only when that is
 * empty.
 */
#include "platform/SystemProxySource.h"

SystemProxyText ProxyFromEnvironment(const std::function<std::string(const char* name)>& lookup)
{
    const auto first = [&](const char* lower, const char* upper) {
        const std::string value = lookup(lower);
        return value.empty() ? lookup(upper) : value;
    };
    return SystemProxyText{first("http_proxy", "HTTP_PROXY"), first("no_proxy", "NO_PROXY")};
}
