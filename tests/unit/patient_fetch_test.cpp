#include "../support/FaultServer.h"
#include "../support/JumpingWait.h"
#include "content/PatientFetch.h"
#include "content/ReplyReader.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Fails a given number of times, then answers with `body`.
struct ScriptedTransport
{
    int failures = 0;
    std::string body;
    std::vector<std::string> urls{};

    HttpTransport AsTransport()
    {
        return [this](const std::string& url, const HttpLimits&, HttpCancel&) {
            urls.push_back(url);
            HttpReply reply;
            reply.ok = static_cast<int>(urls.size()) > failures;
            reply.status = reply.ok ? 200 : 503;
            reply.body = reply.ok ? body : "";
            return reply;
        };
    }
};

} // namespace

TEST(FetchUntilAccepted, RetriesAfterThePauseUntilAReplyIsAccepted)
{
    JumpingWait wait;
    ScriptedTransport server{3, "<r><day>today</day></r>"};
    PatientFetchOptions options;
    options.wait = &wait;
    options.transport = server.AsTransport();
    ContentEntries content{{"day", "before"}};

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(FetchUntilAccepted("http://h/Lumora.php?ev=1&ho=2&nap=3", 30,
                                   [&](const std::string& body) { return MergeXmlReply(body, content); }, options));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(server.urls, std::vector<std::string>(4, "http://h/Lumora.php?ev=1&ho=2&nap=3"));
    EXPECT_EQ(wait.pauses, (std::vector<long long>{30, 30, 30}));
    EXPECT_EQ(wait.now - WaitClock::time_point{}, std::chrono::seconds(90));
    EXPECT_EQ(content["day"], "today");
}

TEST(FetchUntilAccepted, UnreadableReplyCountsAsFailure)
{
    JumpingWait wait;
    int calls = 0;
    PatientFetchOptions options;
    options.wait = &wait;
    options.transport = [&](const std::string&, const HttpLimits&, HttpCancel&) {
        ++calls;
        HttpReply reply;
        reply.ok = true;
        reply.status = 200;
        reply.body = calls < 3 ? "<html>busy<br></html>" : "<r><kate>k</kate></r>";
        return reply;
    };
    ContentEntries content{{"kate", "old"}};
    std::vector<ContentEntries> seenBetween;
    EXPECT_TRUE(FetchUntilAccepted("http://h/x", 10,
                                   [&](const std::string& body) {
                                       seenBetween.push_back(content);
                                       return MergeXmlReply(body, content);
                                   },
                                   options));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(wait.pauses, (std::vector<long long>{10, 10}));
    EXPECT_EQ(seenBetween[1].at("kate"), "old");
    EXPECT_EQ(content["kate"], "k");
}

TEST(FetchUntilAccepted, GivingUpEndsTheWaitWithoutAccepting)
{
    JumpingWait wait;
    ScriptedTransport server{1000000, "<r/>"};
    PatientFetchOptions options;
    options.wait = &wait;
    options.transport = server.AsTransport();
    options.giveUp = [&] { return server.urls.size() >= 5; };
    bool accepted = false;
    EXPECT_FALSE(FetchUntilAccepted("http://h/", 30, [&](const std::string&) { return accepted = true; }, options));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(server.urls.size(), 5u);
}

TEST(FetchUntilAccepted, NewerRequestInTheLaneReplacesAnOlderOne)
{
    RequestLane lane;
    JumpingWait wait;
    ScriptedTransport failing{1000000, "<r/>"};
    ScriptedTransport good{0, "<r><day>newer</day></r>"};
    ContentEntries content;

    PatientFetchOptions newer;
    newer.wait = &wait;
    newer.lane = &lane;
    newer.transport = good.AsTransport();
    bool newerAccepted = false;

    PatientFetchOptions older = newer;
    older.transport = [&](const std::string& url, const HttpLimits& limits, HttpCancel& cancel) {
        return failing.AsTransport()(url, limits, cancel);
    };
    // The older request's second pause is where the reader picks another day.
    older.giveUp = [&] {
        if (failing.urls.size() == 2 && !newerAccepted)
            newerAccepted = FetchUntilAccepted("http://h/newer", 30, [&](const std::string& body) {
                return MergeXmlReply(body, content);
            }, newer);
        return false;
    };
    EXPECT_FALSE(FetchUntilAccepted("http://h/older", 30, [&](const std::string& body) {
        return MergeXmlReply(body, content);
    }, older));
    EXPECT_TRUE(newerAccepted);
    EXPECT_EQ(failing.urls.size(), 2u);
    EXPECT_EQ(content["day"], "newer");
}

// Every fault of a broken server is a failed attempt: nothing accepted, memory and time bounded.
TEST(FetchUntilAccepted, FaultyServerRepliesAreNeverAccepted)
{
    FaultServer server;
    HttpLimits limits;
    limits.readSeconds = 2;
    limits.connectSeconds = 2;
    limits.totalSeconds = 4;
    const std::string faults[] = {"404",      "500",      "redirect",  "truncated", "wronglength", "silent",
                                  "trickle",  "endless",  "huge",      "notutf8",   "htmlerror",   "bomb",
                                  "deepnest", "refuse"};
    for (const std::string& fault : faults)
    {
        JumpingWait wait;
        PatientFetchOptions options;
        options.wait = &wait;
        options.limits = limits;
        options.giveUp = [&] { return !wait.pauses.empty(); };
        ContentEntries content{{"day", "kept"}};
        std::size_t largestBody = 0;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(FetchUntilAccepted(server.Url(fault), 30, [&](const std::string& body) {
            largestBody = std::max(largestBody, body.size());
            return MergeXmlReply(body, content);
        }, options)) << fault;
        EXPECT_EQ(wait.pauses, std::vector<long long>{30}) << fault;
        EXPECT_EQ(content["day"], "kept") << fault;
        EXPECT_LE(largestBody, MaxReplyBytes) << fault;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)) << fault;
    }
}

TEST(FetchUntilAccepted, RefusedConnectionIsRetriedUntilTheServerAnswers)
{
    FaultServer server;
    JumpingWait wait;
    PatientFetchOptions options;
    options.wait = &wait;
    ContentEntries content;
    EXPECT_TRUE(FetchUntilAccepted(server.Url("flaky/2/day"), 30,
                                   [&](const std::string& body) { return MergeXmlReply(body, content); }, options));
    EXPECT_EQ(server.Hits("/flaky/2/day"), 3);
    EXPECT_EQ(wait.pauses, (std::vector<long long>{30, 30}));
    EXPECT_EQ(content["day"], "2026. december 16., szerda");
    EXPECT_EQ(content["karoli"], "<sup>1</sup>Test <b>reading</b>");

    JumpingWait refusedWait;
    options.wait = &refusedWait;
    options.giveUp = [&] { return refusedWait.pauses.size() >= 3; };
    EXPECT_FALSE(FetchUntilAccepted(FaultServer::RefusingUrl(), 30, [](const std::string&) { return true; }, options));
    EXPECT_EQ(refusedWait.pauses, (std::vector<long long>{30, 30, 30}));
}
