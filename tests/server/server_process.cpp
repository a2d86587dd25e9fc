/*
 * Runs the server executable as a child process and talks to it over plain sockets with time
 * limits. ServerProcess forks, executes the binary and asks for a page until a 200 comes back; its
 * destructor kills the child, turns suspicious log lines into test failures and removes the
 * folder. pid_ is -1 whenever there is no child left to signal or reap, and whichever method reaps
 * the child resets it. RawClient keeps bytes beyond the current response in pending_, and the next
 * read starts with them.
 */
#include "tests/server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/server/server_fixture.h"

namespace velmora::server::testing {

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning so that the child can bind the same number.
std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

ServerProcess::ServerProcess(Options options) {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-attack-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    // A port free a moment ago may be taken by another test's client before
    // the child binds it; the child then exits at once, and a new port is
    // tried. A child that keeps running but does not answer is not retried.
    for (int attempt = 0; attempt < 5 && !up_; ++attempt) {
        if (attempt > 0 && Running()) break;
        Launch(options);
    }
}

void ServerProcess::Launch(const Options& options) {
    port_ = FreePort();
    // The strings are built before the fork. In the child of a threaded process, allocating could
    // wait forever for a heap lock that another thread held at the time of the fork.
    const std::string binary = VelmoraServerBinary();
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string threads = std::to_string(options.threads);
    const std::string log = (dir_ / "server.log").string();
    // If exec fails, the child leaves with 127 through _exit, which skips the exit handlers and
    // stream buffers copied from the test. The parent then sees it as not running.
    pid_ = ::fork();
    if (pid_ == 0) {
        // Set in the child only, and kept across exec. softFiles has no effect while hardFiles is
        // 0.
        if (options.hardFiles > 0) {
            rlimit limit{static_cast<rlim_t>(options.softFiles),
                         static_cast<rlim_t>(options.hardFiles)};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        // Truncated on each attempt, so the destructor reads only the output of the last child.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        // Nothing else of the test's may leak into the child's descriptors.
        ::close_range(3, ~0U, 0);
        ::execl(binary.c_str(), binary.c_str(), "--listen", listen.c_str(), "--data-dir",
                dir_.c_str(), "--threads", threads.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A loaded machine starts a sanitizer build slowly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Running() ends the wait early when the child has exited. It also sets pid_ to -1, which lets
    // the constructor try another port.
    while (!up_ && std::chrono::steady_clock::now() < deadline && Running()) {
        RawClient client(port_);
        if (client.connected() && client.Send("GET /Others/Icons/IconTramolo.png HTTP/1.1\r\n"
                                              "Host: x\r\nConnection: close\r\n\r\n")) {
            up_ = StatusOf(client.ReadResponse(Millis(1000))) == 200;
        }
        if (!up_) std::this_thread::sleep_for(Millis(20));
    }
}

ServerProcess::~ServerProcess() {
    // Skipped when Running or Terminate has already reaped the child, since its number may belong
    // to another process by then. Waiting after the kill means the log is complete before it is
    // read.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // What the sanitizers of an instrumented build found in the child, and
    // any worker that failed with an exception.
    std::ifstream log(dir_ / "server.log");
    for (std::string line; std::getline(log, line);) {
        if (line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos ||
            line.find("worker:") != std::string::npos) {
            ADD_FAILURE() << "velmora-server: " << line;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool ServerProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // With WNOHANG the call returns 0 while the child runs and its pid once it has exited. That
    // second result also reaps it, so the pid must not be used again.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

// Polls every 5 ms after SIGTERM. It also returns -1 when there was no child to stop, not just
// when the time ran out.
int ServerProcess::Terminate(Millis most) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A death by signal is reported the way shells do it: exit code 3 gives 3, SIGTERM
            // (15) gives 128 + 15 = 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(Millis(5));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

std::size_t ServerProcess::RssKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The rest of the line looks like "   5120 kB"; stoul skips the blanks and stops at the
        // unit, giving 5120. Without such a line the result is 0.
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    }
    return 0;
}

double ServerProcess::CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends at the last ')'.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Reading starts behind the command name, so the first field here is number 3 of the stat
    // line. Numbers 14 and 15 are user and system time in clock ticks: 150 + 50 ticks at 100 per
    // second make 2.0 seconds.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Counts the entries of the child's fd directory under /proc. If it cannot be opened the count is
// 0, and an error on the way ends it early.
std::size_t ServerProcess::OpenDescriptors() const {
    std::error_code ec;
    std::size_t count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        ++count;
    }
    return count;
}

// Binds to the address in from before connecting, so a test can appear as several loopback
// clients; the local port stays 0 and the kernel picks it. If binding or connecting fails the
// socket is closed and connected() is false.
RawClient::RawClient(std::uint16_t port, const std::string& from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Small pieces leave at once instead of being held back until earlier ones are acknowledged.
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Connecting blocks at most this long (a full backlog drops the SYN).
    timeval timeout{2, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        Close();
    }
}

RawClient::~RawClient() { Close(); }

// The move constructor comes through here as well, with fd_ still -1, so Close does nothing then.
// The source is left with -1 and cannot close the descriptor it gave away.
RawClient& RawClient::operator=(RawClient&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        pending_ = std::move(other.pending_);
        closed_ = other.closed_;
    }
    return *this;
}

void RawClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawClient::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer an error result instead of a SIGPIPE that would end the
        // test program. send may take only part of the bytes, hence the loop. The send timeout
        // from the constructor applies too, so a peer that stops reading also ends in false.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
}

bool RawClient::WaitReadable(std::chrono::steady_clock::time_point deadline) {
    // Cut to whole milliseconds: less than one left counts as expired.
    const auto left =
        std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd one{fd_, POLLIN, 0};
    // A hang-up or error also counts as readable; the recv that follows tells which it is.
    return ::poll(&one, 1, static_cast<int>(left)) > 0;
}

std::string RawClient::ReadFor(Millis most) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    // Bytes left over from ReadResponse come first. The member is then cleared because a
    // moved-from string has no specified content.
    std::string out = std::move(pending_);
    pending_.clear();
    char chunk[16384];
    while (fd_ >= 0 && !closed_ && WaitReadable(deadline)) {
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // 0 is an orderly close and a negative result a reset or other error; both count as
        // closed.
        if (n <= 0) {
            closed_ = true;
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

// Collects bytes in pending_ until a whole response is there and cuts off just that one. If two
// responses arrive together, the second waits for the next call. On a timeout or close the result
// is empty, and what has arrived stays in pending_.
std::string RawClient::ReadResponse(Millis most) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    char chunk[16384];
    while (fd_ >= 0) {
        const std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            const std::string head = pending_.substr(0, end + 4);
            // Header names may come in any case. Lowering keeps the length, so a position found in
            // this copy also fits head.
            std::string lower = head;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t field = lower.find("\r\ncontent-length:");
            // 17 is the length of the searched text, line break and colon included; stoul skips
            // the blank after it. Without the field the length stays 0 and the head alone is the
            // response.
            if (field != std::string::npos) length = std::stoul(head.substr(field + 17));
            // With the blank line found at 80 and a length of 25, the response is complete at 80 +
            // 4 + 25 = 109 bytes.
            if (pending_.size() >= end + 4 + length) {
                std::string response = pending_.substr(0, end + 4 + length);
                pending_.erase(0, end + 4 + length);
                return response;
            }
        }
        if (closed_ || !WaitReadable(deadline)) return {};
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            continue;
        }
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
    return {};
}

// Reads and drops whatever arrives while waiting for the close, so a response that comes in
// meanwhile is lost to later reads. A client without a socket counts as closed.
bool RawClient::ClosedWithin(Millis most) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    char chunk[16384];
    while (fd_ >= 0 && !closed_) {
        if (!WaitReadable(deadline)) return false;
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) closed_ = true;
    }
    return true;
}

// "HTTP/1.1 " is 9 characters long, so the code sits at positions 9 to 11 and 12 characters are
// needed. Text that is not a number there gives 0.
int StatusOf(std::string_view response) {
    if (response.rfind("HTTP/1.", 0) != 0 || response.size() < 12) return 0;
    try {
        return std::stoi(std::string(response.substr(9, 3)));
    } catch (...) {
        return 0;
    }
}

// HTTP/1.1 keeps a connection open unless told otherwise, so no Connection header is needed to
// send this repeatedly on one client. The length is taken from the body, here 25.
std::string BoardRequest() {
    const std::string body = "table=useVelmora&limit=30";
    return "POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace velmora::server::testing
