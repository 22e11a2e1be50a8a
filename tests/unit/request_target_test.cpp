#include "FaultServer.h"
#include "content/HttpGet.h"

#include <gtest/gtest.h>

TEST(RequestTarget, OnlyBytesThatCannotStandOnTheRequestLineAreEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/extra.xml?q=Jn+3,16;5", "/extra.xml?q=Jn+3,16;5"},
        {"/a?b='c'&d=\"e\"&f=%41%zz", "/a?b='c'&d=\"e\"&f=%41%zz"},
        {"/two words", "/two%20words"},
        {"/tab\there\r\n\x7f", "/tab%09here%0D%0A%7F"},
        {"/\xC3\xA9vf\xC5\x91", "/%C3%A9vf%C5%91"},
        {"//double/slash/", "//double/slash/"},
    };
    for (const auto& [written, sent] : cases)
        EXPECT_EQ(RequestTarget(written), sent) << written;
}

TEST(RequestTarget, TheServerGetsTheTargetAsWritten)
{
    FaultServer server;
    HttpCancel cancel;
    const std::string written = "extra.xml?q=Jn+3,16;5'x%41\"y z";
    HttpGet(server.Url(written), HttpLimits{}, cancel);
    EXPECT_EQ(server.LastTarget("/extra.xml"), "/extra.xml?q=Jn+3,16;5'x%41\"y%20z");

    HttpGet(server.Url("Lumora.php?ev=2026&ho=12&nap=17"), HttpLimits{}, cancel);
    EXPECT_EQ(server.LastTarget("/Lumora.php"), "/Lumora.php?ev=2026&ho=12&nap=17");
}
