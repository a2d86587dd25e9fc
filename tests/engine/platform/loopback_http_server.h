#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web client's tests: one thread
// accepting, one per connection, every reply with Connection: close. Routes:
//   /hello            200 "hello there"
//   /echo             200 "<method>\n<content-type>\n<body>"
//   /missing          404 "no such page"
//   /slow?ms=N        waits N ms (cut short by Stop), then 200 "late"
//   /big?n=N          200 with N bytes of 'x'
//   /stream?n=N       200 with N bytes of 'y', no Content-Length (ends at close)
//   /bytes            200 with the bytes 0..255
//   /gate             waits until /open-gate has been requested, then 200 "through"
//                     (503 after 5 s)
//   /open-gate        200 "opened"
//   /to-file          302 to a file: address
//   /to-hello         302 to /hello
// A test scripts routes of its own (a fixed reply, maybe late) for paths
// that begin with a prefix; they come before the built-in ones, and the
// longest prefix wins ("/" answers every path).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::engine::testing {

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::chrono::milliseconds delay{0};  // cut short by the server's end
};

class LoopbackHttpServer {
  public:
    LoopbackHttpServer();  // listening when constructed; Port() is 0 on failure
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    int RequestCount() const { return requests_; }
    void Script(const std::string& pathPrefix, ScriptedReply reply);

  private:
    void AcceptLoop();
    void Serve(int fd);
    std::string Respond(const std::string& method, const std::string& target,
                        const std::string& contentType, const std::string& body);
    bool SleepUnlessStopped(int ms);
    // The scripted reply for path, if one was scripted.
    bool FindScripted(const std::string& path, ScriptedReply& reply);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool gateOpen_ = false;
    std::vector<std::thread> connections_;
    std::vector<std::pair<std::string, ScriptedReply>> scripted_;  // under mutex_
};

}  // namespace velmora::engine::testing
