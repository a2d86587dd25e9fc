#pragma once
// Which score and room server the game talks to. With neither --server nor
// --offline the game uses the usual local address, and when nothing answers
// there it runs the server itself, in-process, with its database in the
// data folder; a second game on the same machine then finds that one.
#include <memory>
#include <string>

namespace velmora::app {

class ServerLink {
  public:
    static constexpr const char* kLocalAddress = "http://127.0.0.1:8642/";
    static constexpr int kLocalPort = 8642;

    // The local port is fixed for players (VELMORA_LOCAL_PORT moves the
    // usual one); tests pick a free one.
    explicit ServerLink(int localPort = kLocalPort);
    ~ServerLink();
    // Returns the base address ("" offline); error set when the embedded
    // server was needed and could not start (the game then plays offline).
    std::string Connect(bool offline, const std::string& serverUrl, const std::string& dataDir,
                        std::string& error);
    bool embedded() const { return embedded_ != nullptr; }
    void Disconnect();

    std::string LocalAddress() const;

  private:
    // The in-process server, where the target has one.
    struct Embedded;
    int localPort_;
    int activePort_;  // the port of the last Connect
    std::unique_ptr<Embedded> embedded_;
};

// True when something accepts TCP connections on 127.0.0.1:port within the timeout.
bool LocalPortAnswers(int port, int timeoutMs);

}  // namespace velmora::app
