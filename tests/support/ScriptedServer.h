#pragma once
// A raw TCP server on 127.0.0.1 at a free port that answers every connection with a script, so
// tests can play servers that misbehave in ways a real HTTP server library never would: dripping
// bytes, lying about lengths, closing early. Scripts stop early when the server is destroyed.
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace emberhold::test {

class ScriptedServer {
public:
    /// One accepted connection, as a script sees it.
    class Connection {
    public:
        Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
        /// The request line and headers, up to the blank line (empty when the client sent none).
        std::string ReadRequest();
        /// Sends `text`; false once the peer has gone or the server stops.
        bool Send(std::string_view text);
        /// Sends `text` one byte every `interval`; false when cut short.
        bool Drip(std::string_view text, std::chrono::milliseconds interval);
        /// Waits up to `time` unless the server stops first.
        void Wait(std::chrono::milliseconds time);

    private:
        int fd_;
        const std::atomic<bool>& stopping_;
    };

    using Script = std::function<void(Connection&)>;

    /// Starts listening; every connection runs `script` on its own thread, then is closed.
    explicit ScriptedServer(Script script);
    /// Cuts running scripts short and joins their threads.
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    /// "http://127.0.0.1:PORT" + `path`.
    std::string Url(const std::string& path = "/") const;
    /// The port listened on.
    int Port() const { return port_; }
    /// Connections accepted so far.
    int Connections() const { return connections_; }

private:
    void AcceptLoop();

    Script script_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::list<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace emberhold::test
