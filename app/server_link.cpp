/*
 * Picks the server address the game will use and, if need be, runs that server inside the game.
 * Connect goes through the choices in order: offline, the given address, a server already
 * answering on the local port, then one of its own. Disconnect, which the destructor also calls,
 * stops only a server this object started.
 */
#include "app/server_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "server/embedded_server.h"

namespace velmora::app {

// Defined here so that the header does not need the server's types. The destructor has to stay
// where this definition is visible.
struct ServerLink::Embedded {
    std::unique_ptr<server::Server> server;
};

bool LocalPortAnswers(int port, int timeoutMs) {
    // Non-blocking, so the wait is bounded by poll's timeout and not by the system's own connect
    // timeout.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // The socket also polls as ready when the connection is refused, so the pending error
            // decides.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            ok = err == 0;
        }
    }
    close(fd);
    return ok;
}

ServerLink::ServerLink(int localPort) : localPort_(localPort), activePort_(localPort) {}

std::string ServerLink::LocalAddress() const {
    return "http://127.0.0.1:" + std::to_string(activePort_) + "/";
}
ServerLink::~ServerLink() { Disconnect(); }

std::string ServerLink::Connect(bool offline, const std::string& serverUrl,
                                const std::string& dataDir, std::string& error) {
    if (offline) return "";
    if (!serverUrl.empty()) return serverUrl;
    // VELMORA_LOCAL_PORT moves the usual local address: tests, and copies of
    // the game on one machine that must not share a server.
    activePort_ = localPort_;
    // A caller's port that differs from the usual one is kept. atoi gives 0 for text that is no
    // number, and the range check drops it.
    if (const char* env = std::getenv("VELMORA_LOCAL_PORT"); env && localPort_ == kLocalPort) {
        const int port = std::atoi(env);
        if (port > 0 && port < 65536) activePort_ = port;
    }
    if (LocalPortAnswers(activePort_, 300)) return LocalAddress();
    server::ServerConfig config;
    config.listenHost = "127.0.0.1";
    config.port = static_cast<std::uint16_t>(activePort_);
    config.dataDir = dataDir;
    config.threads = 2;  // a player's own server: small
    auto server = std::make_unique<server::Server>();
    server::Status status = server->Start(config);
    if (!status.ok()) {
        // Another game may have started its server at the same moment.
        if (LocalPortAnswers(activePort_, 300)) return LocalAddress();
        error = "the local server could not start: " + status.error();
        return "";
    }
    engine::log::Info("started the local server on {}", LocalAddress());
    // Stored only once the server runs, so a failed start leaves nothing new to stop.
    embedded_ = std::make_unique<Embedded>();
    embedded_->server = std::move(server);
    return LocalAddress();
}

void ServerLink::Disconnect() {
    if (embedded_) embedded_->server->Stop();
    embedded_.reset();
}

}  // namespace velmora::app
