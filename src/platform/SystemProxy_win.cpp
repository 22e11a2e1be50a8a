#include "platform/SystemProxySource.h"

// The registry header leans on these without including them.
#include <wx/buffer.h>
#include <wx/string.h>
#include <wx/msw/registry.h>

// The per-user Internet settings: a proxy only while "ProxyEnable" is 1.
SystemProxyText ReadSystemProxy()
{
    wxRegKey key(wxRegKey::HKCU, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    if (!key.Exists() || !key.Open(wxRegKey::Read) || !key.HasValue("ProxyEnable"))
        return {};
    long enabled = 0;
    wxString server;
    if (!key.QueryValue("ProxyEnable", &enabled) || enabled != 1 || !key.HasValue("ProxyServer") ||
        !key.QueryValue("ProxyServer", server, false))
        return {};
    wxString exemptions;
    if (key.HasValue("ProxyOverride"))
        key.QueryValue("ProxyOverride", exemptions, false);
    return SystemProxyText{server.ToStdString(wxConvUTF8), exemptions.ToStdString(wxConvUTF8)};
}
