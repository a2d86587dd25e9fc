#pragma once
// velmora-server of this build as a child process on 127.0.0.1, and a raw
// blocking client with time bounds: the attack tests reach the server only
// as an outsider would, so they run against any build of it
// (VELMORA_BINARY_DIR chooses which).
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::server::testing {

using Millis = std::chrono::milliseconds;

std::uint16_t FreePort();

class ServerProcess {
  public:
    struct Options {
        // RLIMIT_NOFILE of the child (0: inherited).
        std::uint64_t softFiles = 0;
        std::uint64_t hardFiles = 0;
        int threads = 2;
    };
    explicit ServerProcess(Options options);
    ServerProcess() : ServerProcess(Options{}) {}
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Whether it answered within a few seconds of starting.
    bool up() const { return up_; }
    std::uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::filesystem::path Database() const { return dir_ / "velmora-server.db"; }
    // SIGTERM; the exit status, or -1 when it was still running after `most`
    // (it is killed then).
    int Terminate(Millis most);
    bool Running();

    std::size_t RssKiB() const;
    double CpuSeconds() const;
    std::size_t OpenDescriptors() const;

  private:
    // Starts the child on a fresh port and waits for its first answer.
    void Launch(const Options& options);

    std::filesystem::path dir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    bool up_ = false;
};

// One TCP connection to 127.0.0.1:port from a chosen loopback address.
class RawClient {
  public:
    explicit RawClient(std::uint16_t port, const std::string& from = "127.0.0.1");
    ~RawClient();
    RawClient(RawClient&& other) noexcept { *this = std::move(other); }
    RawClient& operator=(RawClient&& other) noexcept;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // Everything that arrives within `most`, or until the server closes.
    std::string ReadFor(Millis most);
    // One response: its head and a Content-Length body; "" when none came
    // in time. A 100 Continue comes back on its own.
    std::string ReadResponse(Millis most);
    // Whether the server closed (or reset) the connection within `most`.
    bool ClosedWithin(Millis most);
    void Close();

  private:
    bool WaitReadable(std::chrono::steady_clock::time_point deadline);
    int fd_ = -1;
    std::string pending_;
    bool closed_ = false;
};

// The status code of a response ("HTTP/1.1 413 ..." gives 413), 0 for none.
int StatusOf(std::string_view response);
// A keep-alive world board request.
std::string BoardRequest();

}  // namespace velmora::server::testing
