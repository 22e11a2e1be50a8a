#include "content/SystemProxy.h"

#include "content/ProxyConfig.h"
#include "platform/Platform.h"

void ApplySystemProxy() { ApplySystemProxy(platform::ReadSystemProxy()); }

void ApplySystemProxy(const platform::SystemProxyText& system)
{
    ProxySetting proxy;
    // A value that is not one host:port (a per-protocol list, say) leaves connections direct.
    if (!ParseProxyAddress(system.address, proxy))
        proxy = ProxySetting{};
    proxy.exemptHosts = ParseNoProxyList(system.exemptions);
    SetHttpProxy(proxy);
}
