/*
 * Plays a scripted TCP peer on the loopback interface. One thread accepts connections and gives
 * each its own worker, which runs the script on a Connection and then closes the socket. The
 * stopping_ flag is shared by all these threads; waits are cut into short slices so that each loop
 * soon sees it and the destructor can join.
 */
#include "support/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace emberhold::test {

std::string ScriptedServer::Connection::ReadRequest() {
    std::string request;
    char buffer[1024];
    // Reading stops at the blank line, but the last chunk may already hold part of a body. A peer
    // that closes early leaves whatever had arrived.
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

bool ScriptedServer::Connection::Send(std::string_view text) {
    while (!text.empty()) {
        if (stopping_) return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the whole test process. A send may also take only part of the text, hence the
        // loop.
        const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ScriptedServer::Connection::Drip(std::string_view text, std::chrono::milliseconds interval) {
    for (char c : text) {
        if (!Send(std::string_view(&c, 1))) return false;
        Wait(interval);
    }
    return !stopping_;
}

void ScriptedServer::Connection::Wait(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one, which getsockname reads back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

ScriptedServer::~ScriptedServer() {
    stopping_ = true;
    // The acceptor is joined first: after that no new worker can be added while the list is being
    // joined.
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (auto& worker : workers_) worker.join();
    ::close(listenFd_);
}

std::string ScriptedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ScriptedServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] {
            Connection connection(fd, stopping_);
            script_(connection);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        });
    }
}

}  // namespace emberhold::test
