/*
 * Checks ResolveLinkTarget, which sends a link to the browser or to the content server by its
 * prefix and returns that choice with the final address.
 */
#include "content/LinkTarget.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase
{
    const char* target;
    bool opensInBrowser;
    const char* url;
};

TEST(LinkTarget, DecidesBetweenBrowserAndContentServer)
{
    const wxString base = "http://127.0.0.1:9/";
    const LinkCase cases[] = {
        {"http://example.org/a?b=c", true, "http://example.org/a?b=c"},
        {"https://example.org/page", true, "https://example.org/page"},
        {"Lumora.php?ev=2024&ho=3&nap=1", false, "http://127.0.0.1:9/Lumora.php?ev=2024&ho=3&nap=1"},
        {"/aranymondas.php?id=7", false, "http://127.0.0.1:9//aranymondas.php?id=7"},
        {"HTTP://example.org/", false, "http://127.0.0.1:9/HTTP://example.org/"},
        {"Https://example.org/", false, "http://127.0.0.1:9/Https://example.org/"},
        {"http:/example.org", false, "http://127.0.0.1:9/http:/example.org"},
        {"", false, "http://127.0.0.1:9/"},
    };
    for (const LinkCase& c : cases)
    {
        const LinkDestination destination = ResolveLinkTarget(c.target, base);
        EXPECT_EQ(destination.opensInBrowser, c.opensInBrowser) << c.target;
        EXPECT_EQ(destination.url, c.url) << c.target;
    }
}

}
