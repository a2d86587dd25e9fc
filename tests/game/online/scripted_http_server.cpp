/*
 * Answers each connection it accepts with one fixed status and body after a set delay, and counts
 * them. A single thread serves clients one after another until the destructor raises the stop flag
 * and joins it.
 */
#include "tests/game/online/scripted_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::game::testing {

ScriptedHttpServer::ScriptedHttpServer(int status, std::string body,
                                       std::chrono::milliseconds delay)
    : status_(status), body_(std::move(body)), delay_(delay) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes bind choose a free one, which getsockname then reads back for Url.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { Serve(); });
}

// The thread is joined before fd_ is closed, since it polls that descriptor until it ends.
ScriptedHttpServer::~ScriptedHttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(fd_);
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void ScriptedHttpServer::Serve() {
    while (!stopping_) {
        pollfd ready{fd_, POLLIN, 0};
        // The 20 ms timeout is what lets the loop notice stopping_ when no client comes.
        if (::poll(&ready, 1, 20) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        ++requests_;
        char buffer[4096];
        static_cast<void>(::recv(client, buffer, sizeof buffer, 0));
        // The delay is slept in 5 ms steps so that a long one does not hold up the destructor.
        const auto until = std::chrono::steady_clock::now() + delay_;
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::string reply = "HTTP/1.0 " + std::to_string(status_) +
                                  " Reply\r\nContent-Length: " + std::to_string(body_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body_;
        // Without MSG_NOSIGNAL a client that has already hung up could end the whole process with
        // SIGPIPE.
        static_cast<void>(::send(client, reply.data(), reply.size(), MSG_NOSIGNAL));
        ::close(client);
    }
}

}  // namespace velmora::game::testing
