#pragma once
// Network: the few things the game asks of the network — is there a route to a
// host, how long does a host take to answer (a "ping"), and a plain web request.
//
// Every call returns at once. The work runs on a thread of its own with its own
// time limit and only fills in a NetTask, whose fields the game thread polls
// once a frame (`done`, `bytes`); nothing calls back into the game from another
// thread, and no frame ever waits on the network.
//
// A ping is a TCP connect with a time limit, not ICMP (which needs privileges):
// the host has answered when it accepts or refuses the connection; no route,
// no answer within the limit, or a policy refusal is a failed ping.
//
// A policy decides what may leave the machine at all: the game in a window may
// reach any host its settings name; headless commands reach nothing; tests only
// the loopback range. A request the policy refuses fails at once, without a
// socket being opened.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace qm {

enum class NetPolicy {
    Any,          ///< any host
    LoopbackOnly, ///< 127.0.0.0/8, ::1 and "localhost" only
    Off,          ///< nothing at all
};

/// What a ping or a request left behind. `done` is set last, after every other field: once the
/// game thread reads it true, the rest may be read freely.
struct NetTask {
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};       ///< set by the game (or at exit): give up soon
    std::atomic<std::size_t> bytes{0};     ///< bytes of the answer received so far
    // Valid once `done`:
    bool ok = false;          ///< ping: the host answered; request: the transfer completed
    int milliseconds = -1;    ///< ping: time to the answer
    long status = 0;          ///< request: the HTTP status (0 when none arrived)
    std::string body;         ///< request: the answer, cut at the request's `maxBytes`
    std::string error;        ///< why it failed, for the log
};

using NetHandle = std::shared_ptr<NetTask>;

struct NetRequestOptions {
    double timeoutSeconds = 10; ///< the whole transfer, connection included
    std::size_t maxBytes = 64 * 1024; ///< the answer is kept (and counted complete) up to this size
};

class Network {
public:
    static void SetPolicy(NetPolicy policy);
    static NetPolicy Policy();
    /// Whether `host` (an address or name) may be contacted under the current policy.
    static bool Allowed(const std::string& host);

    /// Whether the system has a route to `host` (an IPv4 or IPv6 literal, with or without
    /// ":port"). Sends nothing: it asks the kernel's routing table. False when the policy forbids
    /// the host. The game thread may call it; it does not block.
    static bool Reachable(const std::string& host);

    /// Pings `host` ("address" or "address:port"; `defaultPort` when none is given) within
    /// `timeoutSeconds`.
    static NetHandle Ping(const std::string& host, int defaultPort, double timeoutSeconds);

    /// GET `url` (http or https only; redirects are not followed and no proxy is used).
    static NetHandle Get(const std::string& url, const NetRequestOptions& options = {});

    /// Asks every running task to stop and waits for their threads (called at exit too).
    static void Shutdown();
    /// Threads still working (tests).
    static int Running();
};

/// Splits "host:port", "[v6]:port", "host" or "v6" into its parts; `port` keeps its value when
/// none is given. False for an empty host or a bad port.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

/// The host of an http or https URL ("" when it is not one).
std::string UrlHost(const std::string& url);

} // namespace qm
