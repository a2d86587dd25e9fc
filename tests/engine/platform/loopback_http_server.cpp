/*
 * Serves HTTP on the loopback interface from inside the test process, with fixed routes for echo,
 * delays, large bodies and redirects, plus replies that a test scripts by path prefix. One thread
 * accepts connections and gives each its own thread, which reads one request, picks a reply, sends
 * it and closes. The mutex guards the scripted replies and the gate, and the condition variable
 * wakes delayed handlers when the gate opens or the server stops. Waits are short or bounded, so
 * the destructor can join the threads.
 */
#include "tests/engine/platform/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace velmora::engine::testing {
namespace {

// Content-Length is taken from the body itself. Each entry in extraHeaders must end with its own
// line break, because the blank line that closes the head follows directly.
std::string Reply(int status, const char* reason, const std::string& body,
                  const std::string& extraHeaders = "",
                  const std::string& contentType = "text/plain; charset=utf-8") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

// For "/slow?ms=200" the name is found at 6, the value starts at 9 and the result is "200". With
// no "&" after it, the oversized count is clipped to the end of the string. A missing name gives
// "", which callers convert to 0.
std::string QueryValue(const std::string& target, const std::string& name) {
    const auto at = target.find(name + "=");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 1;
    return target.substr(start, target.find('&', start) - start);
}

// The name must be passed in lower case, because only the head is lowered. The search includes the
// preceding line break, so a name matches only at the start of a line, and the value is cut from
// the original head with its case kept.
std::string HeaderValue(const std::string& head, const std::string& name) {
    std::string lowerHead = head;
    for (char& c : lowerHead) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lowerHead.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    // The 3 covers the two line-break characters and the colon.
    auto start = at + name.size() + 3;
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel runs do not collide; getsockname then
    // reads back the number used in Url.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // On failure no thread is started, which is why the destructor checks joinable and the
        // descriptor.
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    changed_.notify_all();
    // The accept thread must be joined first: it is the one that adds to connections_, so the loop
    // below can then walk a list that no longer changes.
    if (acceptThread_.joinable()) acceptThread_.join();
    for (auto& connection : connections_) connection.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

// Replacing the reply for a known prefix keeps prefixes unique, so a lookup has no ties between
// equal lengths.
void LoopbackHttpServer::Script(const std::string& pathPrefix, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    for (auto& [prefix, scripted] : scripted_)
        if (prefix == pathPrefix) {
            scripted = std::move(reply);
            return;
        }
    scripted_.emplace_back(pathPrefix, std::move(reply));
}

bool LoopbackHttpServer::FindScripted(const std::string& path, ScriptedReply& reply) {
    std::lock_guard lock(mutex_);
    std::size_t longest = 0;
    bool found = false;
    for (const auto& [prefix, scripted] : scripted_)
        if (path.compare(0, prefix.size(), prefix) == 0 && (!found || prefix.size() > longest)) {
            // Copied under the lock, so the handler can use the reply while a test scripts
            // another.
            reply = scripted;
            longest = prefix.size();
            found = true;
        }
    return found;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stop_) {
        pollfd ready{listenFd_, POLLIN, 0};
        // The 50 ms limit brings the loop back to check stop_ even when nobody connects.
        if (::poll(&ready, 1, 50) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

// Returns true after the full delay and false if the server is stopping. An opened gate also wakes
// the wait, but the predicate is still false then, so it goes on for the remaining time.
bool LoopbackHttpServer::SleepUnlessStopped(int ms) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

// Reads until the head and the announced body are complete, for at most five seconds. An
// incomplete request gets no reply and is not counted.
void LoopbackHttpServer::Serve(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        if (headEnd == std::string::npos &&
            (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Wanted is the total size of the request. For a head whose blank line begins at 28
            // with no Content-Length, it is 28 + 4 + 0 = 32. The "+ 2" keeps the last header's
            // line break, where HeaderValue looks for the end of the value.
            wanted =
                headEnd + 4 +
                std::strtoul(HeaderValue(data.substr(0, headEnd + 2), "content-length").c_str(),
                             nullptr, 10);
        }
        if (headEnd != std::string::npos && data.size() >= wanted) break;
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    if (headEnd != std::string::npos && data.size() >= wanted) {
        // Counted before the reply is built, so a request still held at the gate or in a delay
        // already shows.
        ++requests_;
        const std::string head = data.substr(0, headEnd + 2);
        const auto space1 = head.find(' ');
        const auto space2 = head.find(' ', space1 + 1);
        // In "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // from 4.
        const std::string reply =
            Respond(head.substr(0, space1), head.substr(space1 + 1, space2 - space1 - 1),
                    HeaderValue(head, "content-type"), data.substr(headEnd + 4));
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // One call may send only part of a large reply, hence the loop. MSG_NOSIGNAL turns a
            // client that has hung up into an error; otherwise SIGPIPE could end the whole test
            // process.
            const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

std::string LoopbackHttpServer::Respond(const std::string& method, const std::string& target,
                                        const std::string& contentType, const std::string& body) {
    const std::string path = target.substr(0, target.find('?'));
    // Scripted replies are looked up before the fixed routes, so a test can override one of them.
    // An empty string returned from a stopped delay makes Serve close without sending anything.
    if (ScriptedReply scripted; FindScripted(path, scripted)) {
        if (scripted.delay.count() > 0 &&
            !SleepUnlessStopped(static_cast<int>(scripted.delay.count())))
            return {};
        return Reply(scripted.status, "Scripted", scripted.body, "", scripted.contentType);
    }
    if (path == "/hello") return Reply(200, "OK", "hello there");
    if (path == "/echo") return Reply(200, "OK", method + "\n" + contentType + "\n" + body);
    if (path == "/missing") return Reply(404, "Not Found", "no such page");
    if (path == "/slow") {
        if (!SleepUnlessStopped(std::atoi(QueryValue(target, "ms").c_str()))) return {};
        return Reply(200, "OK", "late");
    }
    if (path == "/big") {
        return Reply(200, "OK",
                     std::string(std::strtoul(QueryValue(target, "n").c_str(), nullptr, 10), 'x'));
    }
    if (path == "/stream") {
        // No length announced: only the client's running count can stop it.
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
               std::string(std::strtoul(QueryValue(target, "n").c_str(), nullptr, 10), 'y');
    }
    if (path == "/bytes") {
        std::string bytes;
        // One byte of each value, including NUL, shows whether a client handles the body as
        // binary.
        for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
        return Reply(200, "OK", bytes);
    }
    if (path == "/open-gate") {
        {
            // The lock is released before notifying, so woken handlers can take it straight away.
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        changed_.notify_all();
        return Reply(200, "OK", "opened");
    }
    if (path == "/gate") {
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, which lets the /open-gate handler set the flag. The wait
        // also ends on shutdown, so gateOpen_ is checked again below before answering "through".
        const bool opened = changed_.wait_for(lock, std::chrono::seconds(5),
                                              [this] { return gateOpen_ || stop_.load(); });
        return opened && gateOpen_ ? Reply(200, "OK", "through")
                                   : Reply(503, "Service Unavailable", "gate stayed shut");
    }
    // Redirects to a scheme other than HTTP, so a test can see how the client treats such a
    // target.
    if (path == "/to-file") return Reply(302, "Found", "", "Location: file:///etc/hostname\r\n");
    if (path == "/to-hello") return Reply(302, "Found", "", "Location: /hello\r\n");
    return Reply(400, "Bad Request", "unknown route");
}

}  // namespace velmora::engine::testing
