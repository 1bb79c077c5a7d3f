/*
 * Serves canned replies from one background thread, and also provides two kinds of dead end: a
 * port that refuses and a host that stays silent. The serving thread accepts a connection, reads
 * its request, looks the path up and then answers, holds or closes it. Connections are handled one
 * after another, so a slow request delays the next. The mutex guards the behaviours, the request
 * log and the held sockets, which the test's thread reads and changes while the server runs.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace qm::test {
namespace {

int ListenOnLoopback(int backlog, int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel test runs do not collide; getsockname
    // below reads back which one it was.
    a.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

int ConnectTo(int port, bool block)
{
    // Without blocking, connect returns at once and the handshake goes on in the kernel, even if
    // it never completes.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (block ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
}

} // namespace

LoopbackServer::LoopbackServer()
{
    // The port is known before the thread starts, so Host and Url are right as soon as the
    // constructor returns.
    listen_ = ListenOnLoopback(16, port_);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // The thread has to end before the sockets are closed, since it still uses them. After the
    // join nothing else touches held_, so no lock is taken.
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listen_);
}

void LoopbackServer::On(const std::string& path, Behaviour b)
{
    std::lock_guard lock(mutex_);
    paths_[path] = std::move(b);
}

std::string LoopbackServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }
std::string LoopbackServer::Url(const std::string& path) const { return "http://" + Host() + path; }

std::vector<std::string> LoopbackServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackServer::Stalled() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(held_.size());
}

void LoopbackServer::Serve()
{
    // Bounded: polls in short slices and ends with the object.
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        // The wait ends after 20 milliseconds at the latest, so a stop is noticed quickly even
        // when no client comes.
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Handle(fd);
    }
}

void LoopbackServer::Handle(int fd)
{
    // The request line and headers, up to the blank line (or two seconds).
    std::string request;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(fd, buf, sizeof buf);
        // The client has hung up or the read failed; what has arrived so far is still looked at
        // below.
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    const auto sp = request.find(' ');
    if (sp == std::string::npos) { // a bare connection (a ping): nothing was asked
        close(fd);
        return;
    }
    // Takes the text between the first two spaces: in "GET /a HTTP/1.1" they are at 3 and 6, so
    // substr(4, 2) gives "/a". A query string stays part of the path and must be part of the
    // registered one too.
    const std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    Behaviour b{Kind::Answer, 404, "not here"};
    {
        std::lock_guard lock(mutex_);
        // Logged before the lookup, so unknown paths appear in Requests as well.
        requests_.push_back(path);
        if (auto it = paths_.find(path); it != paths_.end()) b = it->second;
        if (b.kind == Kind::Stall) {
            // Logging and holding happen under one lock, so a test that sees the request also sees
            // it counted in Stalled. The socket stays open until the destructor closes it.
            held_.push_back(fd);
            return;
        }
    }
    if (b.kind == Kind::Answer) {
        const std::string reply = "HTTP/1.1 " + std::to_string(b.status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                  std::to_string(b.body.size()) + "\r\nConnection: close\r\n\r\n" + b.body;
        std::size_t sent = 0;
        // write may take only part of the reply, so the loop goes on from where it stopped.
        while (sent < reply.size()) {
            const ssize_t n = write(fd, reply.data() + sent, reply.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    // A path set to Close comes straight here without a reply.
    close(fd);
}

int RefusingPort()
{
    int port = 0;
    const int fd = ListenOnLoopback(1, port);
    close(fd); // nothing listens there any more
    return port;
}

SilentHost::SilentHost()
{
    // A backlog of 0 holds one finished handshake; two clients fill it, and the kernel then drops
    // every further handshake without a word.
    listen_ = ListenOnLoopback(0, port_);
    // The fillers must not block: a handshake that the full queue leaves hanging would otherwise
    // hold up this constructor.
    filler_ = ConnectTo(port_, false);
    filler2_ = ConnectTo(port_, false);
}

SilentHost::~SilentHost()
{
    close(filler_);
    close(filler2_);
    close(listen_);
}

std::string SilentHost::Host() const { return "127.0.0.1:" + std::to_string(port_); }

} // namespace qm::test
