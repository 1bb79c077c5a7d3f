// Pings and web requests run on their own threads and only ever reach loopback
// here: a server the test starts that answers, stalls or hangs up, a port that
// refuses, and a listener whose queue is full so that nothing answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Network.h"
#include "support/LoopbackServer.h"

using namespace qm;
using qm::test::LoopbackServer;

namespace {

/// Waits (in wall time) for a task to end; false when it has not ended by then.
bool WaitDone(const NetHandle& t, double seconds = 5)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!t->done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read once more, so a task that ended right at the deadline still counts as done.
    return t->done;
}

TEST(Ping, ALoopbackHostThatAcceptsOrRefusesHasAnswered)
{
    LoopbackServer server;
    const NetHandle accepted = Network::Ping(server.Host(), 1, 2);
    const NetHandle refused = Network::Ping("127.0.0.1:" + std::to_string(test::RefusingPort()), 1, 2);
    ASSERT_TRUE(WaitDone(accepted) && WaitDone(refused));
    EXPECT_TRUE(accepted->ok) << accepted->error;
    // Zero is allowed because loopback can answer in under a millisecond; -1 is the value for a
    // ping that failed.
    EXPECT_GE(accepted->milliseconds, 0);
    EXPECT_TRUE(refused->ok) << "a refusal is an answer: the host is there";
}

TEST(Ping, AHostThatNeverAnswersFailsWhenItsTimeIsUp)
{
    test::SilentHost silent;
    const auto start = std::chrono::steady_clock::now();
    const NetHandle ping = Network::Ping(silent.Host(), 1, 0.3);
    EXPECT_FALSE(ping->done) << "the call itself never waits";
    ASSERT_TRUE(WaitDone(ping));
    EXPECT_FALSE(ping->ok);
    EXPECT_EQ(ping->milliseconds, -1);
    // The limit is 300 ms; the check leaves 50 ms of slack for timing while still ruling out an
    // early failure.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

TEST(Ping, TheTestPolicyKeepsEveryHostButLoopbackOutOfReach)
{
    // There is no WaitDone here: done is read straight after the call, so the refusal has to be
    // decided before Ping returns. Plain addresses, addresses with ports and a host name are
    // covered.
    for (const char* host : {"192.0.2.1", "8.8.8.8:53", "[2001:db8::1]:53", "example.org"}) {
        const NetHandle ping = Network::Ping(host, 53, 5);
        EXPECT_TRUE(ping->done) << host << ": refused at once, without a thread or a socket";
        EXPECT_FALSE(ping->ok) << host;
        EXPECT_FALSE(Network::Reachable(host)) << host;
    }
    EXPECT_TRUE(Network::Reachable("127.0.0.1:9"));
}

TEST(Ping, OffMeansNothingAtAll)
{
    LoopbackServer server;
    Network::SetPolicy(NetPolicy::Off);
    const NetHandle ping = Network::Ping(server.Host(), 1, 2);
    const NetHandle get = Network::Get(server.Url("/"));
    const bool reachable = Network::Reachable(server.Host());
    // The policy is shared by the whole process, so it is put back before anything is checked;
    // left Off, later tests would be refused their own loopback servers.
    Network::SetPolicy(NetPolicy::LoopbackOnly);
    EXPECT_TRUE(ping->done && !ping->ok);
    EXPECT_TRUE(get->done && !get->ok);
    EXPECT_FALSE(reachable);
    // Gives a stray connection time to reach the server before its request list is checked for
    // being empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(server.Requests().empty());
}

struct HostPortCase {
    const char* text;
    bool ok;
    const char* host;
    int port;
};

class SplitHostPortTable : public testing::TestWithParam<HostPortCase> {};

TEST_P(SplitHostPortTable, Splits)
{
    std::string host;
    int port = 53;
    const HostPortCase& c = GetParam();
    EXPECT_EQ(SplitHostPort(c.text, host, port), c.ok);
    if (!c.ok) return;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
}

// A bare IPv6 address is taken whole, since its colons cannot be told from a port separator; only
// brackets allow a port. An empty port, one above 65535 and one with trailing letters are
// rejected. Cases are named by index because test names cannot hold dots or colons.
INSTANTIATE_TEST_SUITE_P(Texts, SplitHostPortTable,
                         testing::Values(HostPortCase{"8.8.8.8", true, "8.8.8.8", 53}, HostPortCase{"127.0.0.1:8080", true, "127.0.0.1", 8080},
                                         HostPortCase{"[::1]:99", true, "::1", 99}, HostPortCase{"2001:db8::1", true, "2001:db8::1", 53},
                                         HostPortCase{"1.2.3.4:", false, "", 0}, HostPortCase{"1.2.3.4:70000", false, "", 0},
                                         HostPortCase{"1.2.3.4:8x", false, "", 0}, HostPortCase{"", false, "", 0},
                                         HostPortCase{"[::1", false, "", 0}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(Get, AnAnswerArrivesWithItsStatusAndBody)
{
    LoopbackServer server;
    server.Answer("/page", "hello");
    const NetHandle ok = Network::Get(server.Url("/page"));
    const NetHandle missing = Network::Get(server.Url("/nothing"));
    ASSERT_TRUE(WaitDone(ok) && WaitDone(missing));
    EXPECT_TRUE(ok->ok) << ok->error;
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "hello");
    EXPECT_EQ(ok->bytes, 5u);
    // The ok flag tells whether an answer came and status what it said, so a caller that needs the
    // page must check both.
    EXPECT_TRUE(missing->ok) << "a 404 is still an answer";
    EXPECT_EQ(missing->status, 404);
}

TEST(Get, AHangUpOrAStallFailsAndAStallEndsAtItsTimeLimit)
{
    LoopbackServer server;
    server.Close("/close");
    server.Stall("/stall");
    NetRequestOptions quick;
    quick.timeoutSeconds = 0.3;
    const NetHandle closed = Network::Get(server.Url("/close"), quick);
    const NetHandle stalled = Network::Get(server.Url("/stall"), quick);
    // WaitDone gives up after 5 s, less than the usual 10 s limit, so a stall that ignored the 0.3
    // s option would fail here.
    ASSERT_TRUE(WaitDone(closed) && WaitDone(stalled));
    EXPECT_FALSE(closed->ok);
    EXPECT_EQ(closed->bytes, 0u);
    EXPECT_FALSE(stalled->ok);
    EXPECT_EQ(stalled->bytes, 0u);
}

TEST(Get, ALongAnswerIsCutAtItsLimitAndCountsAsComplete)
{
    LoopbackServer server;
    server.Answer("/big", std::string(100000, 'x'));
    NetRequestOptions small;
    small.maxBytes = 1000;
    const NetHandle big = Network::Get(server.Url("/big"), small);
    ASSERT_TRUE(WaitDone(big));
    EXPECT_TRUE(big->ok) << big->error;
    // Of 100000 bytes offered exactly 1000 are kept; reaching maxBytes is not treated as an error.
    EXPECT_EQ(big->body.size(), 1000u);
}

TEST(Get, ACancelledRequestEndsSoon)
{
    LoopbackServer server;
    server.Stall("/stall");
    const NetHandle stalled = Network::Get(server.Url("/stall"));
    // Lets the request get under way, so that the cancel meets a running task and not one yet to
    // start.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stalled->cancel = true;
    ASSERT_TRUE(WaitDone(stalled, 3)) << "a stalled request with a 10 s limit ends when called off";
    EXPECT_FALSE(stalled->ok);
}

TEST(Get, OnlyWebLinksToAllowedHostsAreAsked)
{
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "http://192.0.2.1/", "https://example.org/", "not a link"}) {
        const NetHandle r = Network::Get(url);
        EXPECT_TRUE(r->done) << url;
        EXPECT_FALSE(r->ok) << url;
    }
}

} // namespace
