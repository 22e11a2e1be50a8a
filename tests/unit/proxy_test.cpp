#include "../support/FaultServer.h"
#include "content/ProxyConfig.h"
#include "content/SystemProxy.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

TEST(ProxyAddress, AcceptsOneHostAndPortOnly)
{
    struct Case { const char* text; bool ok; const char* host; int port; };
    const Case cases[] = {
        {"proxy.example:3128", true, "proxy.example", 3128},
        {"http://proxy.example:8080/", true, "proxy.example", 8080},
        {"http://user:secret@10.1.2.3:80", true, "10.1.2.3", 80},
        {"  proxy:1  ", true, "proxy", 1},
        {"http=proxy:80;https=proxy:443", false, "", 0},
        {"proxy.example", false, "", 0},
        {"proxy:0", false, "", 0},
        {"proxy:99999", false, "", 0},
        {"proxy:80x", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases)
    {
        ProxySetting proxy;
        EXPECT_EQ(ParseProxyAddress(c.text, proxy), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(proxy.host, c.host) << c.text;
            EXPECT_EQ(proxy.port, c.port) << c.text;
        }
    }
}

TEST(ProxyAddress, LoopbackAndExemptHostsGoDirect)
{
    ProxySetting proxy{"proxy", 3128, ParseNoProxyList("intranet.local, .example.org;Other.Host")};
    for (const char* direct : {"127.0.0.1", "127.8.0.1", "localhost", "[::1]", "intranet.local", "example.org",
                               "www.example.org", "other.host"})
        EXPECT_FALSE(UsesProxy(proxy, direct)) << direct;
    for (const char* proxied : {"content.example", "notexample.org", "intranet.local.evil"})
        EXPECT_TRUE(UsesProxy(proxy, proxied)) << proxied;
    EXPECT_FALSE(UsesProxy(ProxySetting{}, "content.example"));
    EXPECT_FALSE(UsesProxy(ProxySetting{"proxy", 1, {"*"}}, "content.example"));
}

TEST(ProxyFromEnvironment, LowerCaseNamesComeFirst)
{
    std::map<std::string, std::string> environment{
        {"http_proxy", "http://lower:1/"}, {"HTTP_PROXY", "upper:2"}, {"NO_PROXY", "a.b"}};
    const auto lookup = [&](const char* name) { return environment.count(name) ? environment[name] : ""; };
    platform::SystemProxyText text = platform::ProxyFromEnvironment(lookup);
    EXPECT_EQ(text.address, "http://lower:1/");
    EXPECT_EQ(text.exemptions, "a.b");
    environment.erase("http_proxy");
    environment["no_proxy"] = "c.d";
    text = platform::ProxyFromEnvironment(lookup);
    EXPECT_EQ(text.address, "upper:2");
    EXPECT_EQ(text.exemptions, "c.d");
}

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment
{
public:
    void Set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        SetHttpProxy(ProxySetting{});
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace

TEST(ApplySystemProxy, RequestsGoThroughTheProxyButLoopbackStaysDirect)
{
    FaultServer proxy;
    FaultServer content;
    ScopedEnvironment environment;
    environment.Set("http_proxy", "http://127.0.0.1:" + std::to_string(proxy.port) + "/");
    environment.Set("no_proxy", "direct.invalid");
    ApplySystemProxy();
    EXPECT_EQ(HttpProxy().port, proxy.port);

    HttpCancel cancel;
    HttpReply viaProxy = HttpGet("http://content.invalid/day", HttpLimits{}, cancel);
    EXPECT_TRUE(viaProxy.ok) << viaProxy.failure;
    EXPECT_NE(viaProxy.body.find("<lumora>"), std::string::npos);
    EXPECT_EQ(proxy.Hits("/proxied"), 1);

    EXPECT_TRUE(HttpGet(content.Url("day"), HttpLimits{}, cancel).ok);
    EXPECT_EQ(content.Hits("/day"), 1);
    EXPECT_EQ(proxy.Hits("/proxied"), 1);

    HttpLimits quick;
    quick.connectSeconds = 2;
    EXPECT_FALSE(HttpGet("http://direct.invalid/day", quick, cancel).ok);
    EXPECT_EQ(proxy.Hits("/proxied"), 1);
}

TEST(ApplySystemProxy, APerProtocolListLeavesConnectionsDirect)
{
    ScopedEnvironment environment;
    environment.Set("http_proxy", "http=proxy:80;https=proxy:443");
    ApplySystemProxy();
    EXPECT_TRUE(HttpProxy().host.empty());
}
