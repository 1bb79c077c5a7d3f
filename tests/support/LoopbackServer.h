#pragma once
// A small HTTP server on 127.0.0.1 for network tests. Each path is given a
// behaviour: answer (a status and a body), stall (read the request, never
// answer until the server stops), or close (hang up without a word). Unknown
// paths answer 404. It serves from its own thread and stops with the object.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

class LoopbackServer {
public:
    enum class Kind { Answer, Stall, Close };
    struct Behaviour {
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void On(const std::string& path, Behaviour b);
    void Answer(const std::string& path, const std::string& body, int status = 200) { On(path, {Kind::Answer, status, body}); }
    void Stall(const std::string& path) { On(path, {Kind::Stall, 0, {}}); }
    void Close(const std::string& path) { On(path, {Kind::Close, 0, {}}); }

    int Port() const { return port_; }
    /// "127.0.0.1:port"
    std::string Host() const;
    /// "http://127.0.0.1:port" + path
    std::string Url(const std::string& path) const;
    /// Paths asked so far, in order.
    std::vector<std::string> Requests() const;
    /// Connections held open by stalling paths now.
    int Stalled() const;

private:
    void Serve();
    void Handle(int fd);
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Behaviour> paths_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
    std::thread thread_;
};

/// A loopback port with nothing listening: a connection is refused at once.
int RefusingPort();

/// A loopback listener whose queue is full, so a further connection is never answered: the
/// kernel drops its handshake. Holds its sockets until it goes.
class SilentHost {
public:
    SilentHost();
    ~SilentHost();
    std::string Host() const;

private:
    int listen_ = -1, filler_ = -1, filler2_ = -1;
    int port_ = 0;
};

} // namespace qm::test
