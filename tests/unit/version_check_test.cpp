/*
 * Tests the version check in two layers. ReadVersionText turns a reply body into the text of the
 * root element's first child, or into nothing when the body is not usable XML of that shape.
 * IsOwnVersion compares that text exactly with this build's version. CheckVersionAt fetches
 * version.xml under a base URL through an injected transport, pausing 30 seconds through an
 * injected wait after each unusable reply, and the first readable reply decides the result. Giving
 * up also ends the check with true. ScriptedServer scripts replies in memory, FaultServer serves
 * real HTTP, and JumpingWait records pauses instead of sleeping.
 */
#include "../support/FaultServer.h"
#include "../support/JumpingWait.h"
#include "BuildFacts.h"
#include "update/VersionCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// The version this build was made as: the one a version file must name to mean "no update".
const std::string runningVersion = ProgramVersion().utf8_string();

struct VersionFileCase
{
    const char* name;
    std::string body;
    // Expected result of IsOwnVersion for the text read from body.
    bool ownVersion;
};
}

TEST(VersionFile, OnlyTheExactTextOfTheRootsFirstChildIsTheOwnVersion)
{
    // Only the exact text counts: spaces or line breaks inside the element make a mismatch, while
    // whitespace between elements is skipped when finding the first child. Every body here yields
    // some text, which the assertion checks.
    const std::vector<VersionFileCase> cases = {
        {"plain", "<version><v>" + runningVersion + "</v></version>", true},
        {"any root name, declaration, later nodes ignored",
         "<?xml version=\"1.0\"?><x><number>" + runningVersion + "</number><other>9</other></x>", true},
        {"CDATA", "<r><v><![CDATA[" + runningVersion + "]]></v></r>", true},
        {"white space between elements is dropped", "<r>\n  <v>" + runningVersion + "</v>\n</r>", true},
        {"leading space", "<r><v> " + runningVersion + "</v></r>", false},
        {"trailing line break", "<r><v>" + runningVersion + "\n</v></r>", false},
        {"older version", "<r><v>0.0.0</v></r>", false},
        {"newer version", "<r><v>" + runningVersion + "0</v></r>", false},
        {"empty element", "<r><v/></r>", false},
        {"text directly in the root", "<r>" + runningVersion + "</r>", false},
        {"text before the element", "<r>x<v>" + runningVersion + "</v></r>", false},
        {"comment first", "<r><!-- current --><v>" + runningVersion + "</v></r>", false},
        {"nested element first", "<r><v><b>" + runningVersion + "</b></v></r>", false},
    };
    for (const auto& c : cases)
    {
        const std::optional<wxString> text = ReadVersionText(c.body);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(IsOwnVersion(*text), c.ownVersion) << c.name << ": \"" << *text << "\"";
    }
}

TEST(VersionFile, APlainDocumentTypeIsReadAndEntitiesAreNot)
{
    const std::optional<wxString> text = ReadVersionText("<!DOCTYPE lumora><lumora><v>" + runningVersion + "</v></lumora>");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(IsOwnVersion(*text));
    EXPECT_TRUE(ReadVersionText("<!DOCTYPE lumora PUBLIC '-//Lumora//Version//EN' 'v.dtd'><r><v>" + runningVersion + "</v></r>"));
    // An internal subset declaring entities makes the whole document unreadable, whereas a bare or
    // PUBLIC document type is read.
    EXPECT_FALSE(ReadVersionText("<!DOCTYPE r [<!ENTITY v \"" + runningVersion + "\">]><r><v>&v;</v></r>"));
}

TEST(VersionFile, UnreadableAnswersAreNotAVersion)
{
    // Each yields no text at all: not XML, cut short, or a root without a child element.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty body", ""},
        {"HTML error page", "<html><body><h1>502 Bad Gateway</h1><br></body></html>"},
        {"plain text", runningVersion},
        {"truncated", "<r><v>" + runningVersion + "</v>"},
        {"root without any node", "<version></version>"},
        {"empty root element", "<version/>"},
        {"root holding only white space", "<version>\n   \n</version>"},
        {"entity definitions", "<!DOCTYPE r [<!ENTITY v \"" + runningVersion + "\">]><r><v>&v;</v></r>"},
    };
    for (const auto& [name, body] : cases)
        EXPECT_FALSE(ReadVersionText(body).has_value()) << name;
}

namespace {
// Answers each attempt with the next reply of a script; the last one repeats.
struct ScriptedServer
{
    std::vector<HttpReply> replies;
    // Every requested URL, in order; its size also counts the attempts.
    std::vector<std::string> urls{};

    HttpTransport AsTransport()
    {
        return [this](const std::string& url, const HttpLimits&, HttpCancel&) {
            urls.push_back(url);
            // The n-th call returns reply min(n, size) - 1. With five replies, calls 1 to 5 get
            // replies 0 to 4, and every later call gets the last one again.
            return replies[std::min(urls.size(), replies.size()) - 1];
        };
    }
};

// A connection failure: not ok, with status 0 and an error text.
HttpReply Refused() { return {false, 0, "", "connection refused"}; }
HttpReply Answer(const std::string& body) { return {true, 200, body, ""}; }
}

TEST(CheckVersion, WaitsHalfAMinuteBetweenAttemptsUntilAReadableAnswer)
{
    JumpingWait wait;
    // The two refusals, the HTML page and the empty root are all unusable, and the fifth reply
    // matches. That makes five requests with four 30-second pauses between them.
    ScriptedServer server{{Refused(), Refused(), Answer("<html><body>Bad gateway</body>"),
                           Answer("<version/>"), Answer("<version><v>" + runningVersion + "</v></version>")}};
    PatientFetchOptions options;
    options.wait = &wait;
    options.transport = server.AsTransport();

    EXPECT_TRUE(CheckVersionAt("http://content.test/", options));
    // version.xml is appended to the base URL on every attempt.
    EXPECT_EQ(server.urls, std::vector<std::string>(5, "http://content.test/version.xml"));
    EXPECT_EQ(wait.pauses, std::vector<long long>(4, 30));
}

TEST(CheckVersion, FirstReadableAnswerDecidesEvenWhenItIsAnotherVersion)
{
    JumpingWait wait;
    ScriptedServer server{{Refused(), Answer("<version><v>0.0.0</v></version>"),
                           Answer("<version><v>" + runningVersion + "</v></version>")}};
    PatientFetchOptions options;
    options.wait = &wait;
    options.transport = server.AsTransport();

    // The second reply, 0.0.0, is readable, so it decides: the result is false and the third reply
    // is never requested.
    EXPECT_FALSE(CheckVersionAt("http://content.test/", options));
    EXPECT_EQ(server.urls.size(), 2u);
}

TEST(CheckVersion, FailingServerOverRealHttpIsAskedAgainAfterEachPause)
{
    FaultServer faults;
    JumpingWait wait;
    PatientFetchOptions options;
    options.wait = &wait;
    // Two refusals with status 503, then a well-formed reply whose first element is not a version.
    EXPECT_FALSE(CheckVersionAt(wxString(faults.Url("flaky/2/")), options));
    // Three requests and two pauses: the third reply is readable, so no further pause follows it.
    EXPECT_EQ(faults.Hits("/flaky/2/version.xml"), 3);
    EXPECT_EQ(wait.pauses, (std::vector<long long>{30, 30}));
}

TEST(CheckVersion, RefusedConnectionsKeepItWaitingUntilItGivesUp)
{
    JumpingWait wait;
    PatientFetchOptions options;
    options.wait = &wait;
    // Turns true once three pauses are recorded, and the check then stops with exactly those
    // three.
    options.giveUp = [&wait] { return wait.pauses.size() >= 3; };
    EXPECT_TRUE(CheckVersionAt(wxString(FaultServer::RefusingUrl()), options)) << "giving up is not an update";
    EXPECT_EQ(wait.pauses, (std::vector<long long>{30, 30, 30}));
}
