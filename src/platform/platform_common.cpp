/*
 * Platform-neutral helpers: a byte string goes through the callback form of atomic file
 * replacement, and proxy text is read from named environment variables.
 */
#include "platform/Platform.h"

namespace platform {

bool ReplaceFileAtomically(const wxString& path, const std::string& bytes)
{
    return ReplaceFileAtomically(path, [&bytes](std::FILE* out) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    });
}

SystemProxyText ProxyFromEnvironment(const std::function<std::string(const char* name)>& lookup)
{
    const auto first = [&](const char* lower, const char* upper) {
        const std::string value = lookup(lower);
        // The uppercase name is asked only when the lowercase value is empty.
        return value.empty() ? lookup(upper) : value;
    };
    return SystemProxyText{first("http_proxy", "HTTP_PROXY"), first("no_proxy", "NO_PROXY")};
}

}
