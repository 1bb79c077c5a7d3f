/*
 * Runs pings and web requests on worker threads and leaves each result in a task the caller polls.
 * Ping and Get check the text, then the policy, and only then start a worker; a request turned
 * down on the way comes back as a task already finished. RunPing and RunGet do the blocking work
 * and end through Finish, which publishes the result. The worker list, the policy and the loaded
 * curl functions are process-wide and created on first use. Stopping is cooperative: StopAll
 * raises each task's cancel flag, which the workers look at while they wait.
 */
#include "engine/platform/Network.h"

#include <arpa/inet.h>
#define CURL_DISABLE_TYPECHECK // the functions are called through pointers, loaded below
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "engine/platform/SharedLibrary.h"

namespace qm {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The transfer library is loaded the first time a page is fetched, not linked: with what it
// pulls in (TLS, name services, directory clients) it would be most of the start-up of a
// headless run, which never fetches anything.
struct CurlLibrary {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    void (*freeText)(void*) = nullptr;
    CURLU* (*url)() = nullptr;
    CURLUcode (*urlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    CURLUcode (*urlGet)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
    void (*urlCleanup)(CURLU*) = nullptr;
    bool ok = false;
    std::string error;
};

// Loads the library and binds its functions once. Later calls reuse the result, failure included,
// so a failed load isn't tried again. The pointers stay valid after the local SharedLibrary is
// gone, because that class never closes its handle.
const CurlLibrary& Curl()
{
    static const CurlLibrary lib = [] {
        CurlLibrary l;
        SharedLibrary so({"libcurl.so.4"}, "web transfer library");
        bool ok = so.IsOpen();
        // Bind stands left of the && so that it runs even after a failure and every pointer gets
        // set; Error keeps the first failure.
        ok = so.Bind(l.globalInit, "curl_global_init") && ok;
        ok = so.Bind(l.easyInit, "curl_easy_init") && ok;
        ok = so.Bind(l.easySetopt, "curl_easy_setopt") && ok;
        ok = so.Bind(l.easyPerform, "curl_easy_perform") && ok;
        ok = so.Bind(l.easyGetinfo, "curl_easy_getinfo") && ok;
        ok = so.Bind(l.easyCleanup, "curl_easy_cleanup") && ok;
        ok = so.Bind(l.easyStrerror, "curl_easy_strerror") && ok;
        ok = so.Bind(l.freeText, "curl_free") && ok;
        ok = so.Bind(l.url, "curl_url") && ok;
        ok = so.Bind(l.urlSet, "curl_url_set") && ok;
        ok = so.Bind(l.urlGet, "curl_url_get") && ok;
        ok = so.Bind(l.urlCleanup, "curl_url_cleanup") && ok;
        l.error = so.Error();
        if (ok && l.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            ok = false;
            l.error = "the web transfer library did not start";
        }
        l.ok = ok;
        return l;
    }();
    return lib;
}

std::atomic<NetPolicy>& PolicyRef()
{
    static std::atomic<NetPolicy> policy{NetPolicy::Any};
    return policy;
}

/// Worker threads and their tasks; joined when they are done, and all of them at exit.
class Workers {
public:
    ~Workers() { StopAll(); }

    // Finished threads are reaped here, so they don't pile up from request to request. The job
    // holds its own reference to the task, which therefore outlives a handle the caller drops.
    void Start(const NetHandle& task, std::function<void()> work)
    {
        std::lock_guard lock(mutex_);
        Reap();
        jobs_.push_back({task, std::thread(std::move(work))});
    }

    // The list is swapped out first, so the lock isn't held during the joins. All flags are raised
    // before the first join, which lets the workers wind down side by side instead of one after
    // another.
    void StopAll()
    {
        std::list<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        for (Job& j : jobs) j.task->cancel = true;
        for (Job& j : jobs) {
            if (j.thread.joinable()) j.thread.join();
        }
    }

    int Running()
    {
        std::lock_guard lock(mutex_);
        Reap();
        return static_cast<int>(jobs_.size());
    }

private:
    struct Job {
        NetHandle task;
        std::thread thread;
    };
    // Must be called with mutex_ held. A task is marked done at the end of its work, so the join
    // is short; an unfinished one is passed over, not waited for.
    void Reap()
    {
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->task->done) {
                it->thread.join();
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex mutex_;
    std::list<Job> jobs_;
};

Workers& TheWorkers()
{
    static Workers w;
    return w;
}

// Writes the plain fields first and done last; the release store makes them visible to a thread
// that then reads done as true. A worker must not touch those fields afterwards.
void Finish(NetTask& t, bool ok, std::string error = {})
{
    t.ok = ok;
    t.error = std::move(error);
    t.done.store(true, std::memory_order_release);
}

/// An address literal with its port, ready for connect(); false when `host` is no literal.
bool ToSockaddr(const std::string& host, int port, sockaddr_storage& out, socklen_t& len)
{
    // Zeroed first, since only the family, port and address are filled in below.
    std::memset(&out, 0, sizeof out);
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        len = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        len = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

bool IsLoopback(const std::string& host)
{
    std::string h = host;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (h == "localhost" || h == "::1") return true;
    in_addr a{};
    if (inet_pton(AF_INET, h.c_str(), &a) == 1) return (ntohl(a.s_addr) >> 24) == 127;
    return false;
}

void RunPing(NetTask& t, std::string host, int port, double timeoutSeconds)
{
    sockaddr_storage addr;
    socklen_t len = 0;
    if (!ToSockaddr(host, port, addr, len)) return Finish(t, false, "not an address: " + host);
    // Non-blocking, so connect returns at once and the loop below can watch the deadline and the
    // cancel flag.
    const int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Finish(t, false, std::strerror(errno));
    const auto start = SteadyClock::now();
    const auto deadline = start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeoutSeconds));
    auto answered = [&] {
        t.milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
        close(fd);
        Finish(t, true);
    };
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) return answered();
    if (errno == ECONNREFUSED) return answered();
    if (errno != EINPROGRESS) {
        const std::string why = std::strerror(errno);
        close(fd);
        return Finish(t, false, why);
    }
    // Short slices, so a cancel (or the program ending) is noticed quickly.
    while (!t.cancel && SteadyClock::now() < deadline) {
        pollfd p{fd, POLLOUT, 0};
        const int n = poll(&p, 1, 50);
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;
        int err = 0;
        socklen_t errLen = sizeof err;
        // A ready socket only says the attempt is over; SO_ERROR tells how it ended, with 0 for a
        // connection.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen);
        if (err == 0 || err == ECONNREFUSED) return answered();
        close(fd);
        return Finish(t, false, std::strerror(err));
    }
    close(fd);
    Finish(t, false, t.cancel ? "cancelled" : "no answer in time");
}

struct Transfer {
    NetTask* task;
    std::size_t maxBytes;
    bool full = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto& x = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The room left under the limit, never below 0. With a limit of 65536, 60000 bytes kept and
    // 16384 arriving, it is 5536: that much is kept, bytes still grows by the whole 16384, and the
    // transfer stops. A chunk that fits exactly doesn't stop it; the next one does.
    const std::size_t room = x.maxBytes - std::min(x.maxBytes, x.task->body.size());
    x.task->body.append(data, std::min(n, room));
    x.task->bytes.fetch_add(n);
    if (n > room) {
        x.full = true; // enough of the answer: stop here, it counts as complete
        return 0;
    }
    return n;
}

// A non-zero result makes curl abandon the transfer; this is how cancel reaches a running request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->task->cancel ? 1 : 0;
}

void RunGet(NetTask& t, std::string url, NetRequestOptions o)
{
    const CurlLibrary& lib = Curl();
    if (!lib.ok) return Finish(t, false, lib.error);
    CURL* curl = lib.easyInit();
    if (!curl) return Finish(t, false, "no transfer handle");
    Transfer x{&t, o.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    // At least 50 ms, because curl takes a limit of 0 as no limit.
    const long timeoutMs = static_cast<long>(std::max(0.05, o.timeoutSeconds) * 1000);
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to a host the policy was never asked about.
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.easySetopt(curl, CURLOPT_PROXY, ""); // never through a proxy named in the environment
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "Quillmoor/" QM_VERSION);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &x);
    // Progress calls are off by default; without them OnProgress would never see a cancel.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &x);
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode rc = lib.easyPerform(curl);
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &t.status);
    lib.easyCleanup(curl);
    // A write error is a success when OnData itself cut the answer short. An HTTP error status is
    // no failure here: a 404 page ends with ok true and status 404.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && x.full)) return Finish(t, true);
    Finish(t, false, errorText[0] ? errorText : lib.easyStrerror(rc));
}

// Gives back a finished task, so a refused request can be polled like any other and the caller
// needn't check for null.
NetHandle Failed(std::string why)
{
    auto t = std::make_shared<NetTask>();
    Finish(*t, false, std::move(why));
    return t;
}

} // namespace

void Network::SetPolicy(NetPolicy policy) { PolicyRef() = policy; }
NetPolicy Network::Policy() { return PolicyRef(); }

bool Network::Allowed(const std::string& host)
{
    switch (Policy()) {
    case NetPolicy::Any: return !host.empty();
    case NetPolicy::LoopbackOnly: return IsLoopback(host);
    case NetPolicy::Off: return false;
    }
    return false;
}

// Brackets are looked at first; after that, exactly one colon means a port, and more than one
// means a bare IPv6 literal taken whole. So "[::1]:8080" gives ::1 and 8080, while "::1" leaves
// the port alone. The port is written only on success, but the host may be changed even when the
// result is false.
bool SplitHostPort(const std::string& text, std::string& host, int& port)
{
    std::string portText;
    bool hasPort = false;
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return false;
            hasPort = true;
            portText = text.substr(close + 2);
        }
    } else if (colons == 1) {
        const auto colon = text.find(':');
        host = text.substr(0, colon);
        hasPort = true;
        portText = text.substr(colon + 1);
    } else {
        host = text; // a name, an IPv4 literal or a bare IPv6 literal
    }
    if (host.empty()) return false;
    if (!hasPort) return true;
    // At most five digits, so stoi can't overflow: the largest it sees is 99999, which the range
    // test turns down. "host:" with nothing after the colon fails here.
    if (portText.empty() || portText.size() > 5 ||
        !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return false;
    }
    const int p = std::stoi(portText);
    if (p < 1 || p > 65535) return false;
    port = p;
    return true;
}

// The link is taken apart by the same library that later fetches it, so the policy check and the
// transfer read it alike. A link without a scheme fails to parse, and an IPv6 host keeps its
// brackets, which IsLoopback allows for.
std::string UrlHost(const std::string& url)
{
    const CurlLibrary& lib = Curl();
    std::string host;
    if (!lib.ok) return host;
    CURLU* u = lib.url();
    if (lib.urlSet(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* h = nullptr;
        if (lib.urlGet(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && lib.urlGet(u, CURLUPART_HOST, &h, 0) == CURLUE_OK) {
            const std::string s = scheme;
            if (s == "http" || s == "https") host = h;
        }
        lib.freeText(scheme);
        lib.freeText(h);
    }
    lib.urlCleanup(u);
    return host;
}

bool Network::Reachable(const std::string& hostText)
{
    std::string host;
    int port = 53;
    if (!SplitHostPort(hostText, host, port) || !Allowed(host)) return false;
    sockaddr_storage addr;
    socklen_t len = 0;
    // Names stop here: looking one up could block the caller.
    if (!ToSockaddr(host, port, addr, len)) return false;
    // Connecting a datagram socket sends nothing: the kernel only looks up a route.
    const int fd = socket(addr.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool routed = connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0;
    close(fd);
    return routed;
}

NetHandle Network::Ping(const std::string& hostText, int defaultPort, double timeoutSeconds)
{
    std::string host;
    int port = defaultPort;
    if (!SplitHostPort(hostText, host, port)) return Failed("not a host: " + hostText);
    if (!Allowed(host)) return Failed("the network policy keeps " + host + " out of reach");
    auto task = std::make_shared<NetTask>();
    // The worker gets copies and a share of the task, so nothing of the caller's has to outlive
    // this call.
    TheWorkers().Start(task, [task, host, port, timeoutSeconds] { RunPing(*task, host, port, timeoutSeconds); });
    return task;
}

NetHandle Network::Get(const std::string& url, const NetRequestOptions& options)
{
    // The first call loads curl on the calling thread; the worker then finds it ready.
    if (!Curl().ok) return Failed(Curl().error);
    const std::string host = UrlHost(url);
    if (host.empty()) return Failed("not an http or https link: " + url);
    if (!Allowed(host)) return Failed("the network policy keeps " + host + " out of reach");
    auto task = std::make_shared<NetTask>();
    TheWorkers().Start(task, [task, url, options] { RunGet(*task, url, options); });
    return task;
}

void Network::Shutdown() { TheWorkers().StopAll(); }
int Network::Running() { return TheWorkers().Running(); }

} // namespace qm
