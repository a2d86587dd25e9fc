#pragma once
// A deliberately bad web server on 127.0.0.1 for the failure paths the real
// server never shows: it answers every request with the same status and
// body, optionally after a delay. Stops when destroyed.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace velmora::game::testing {

class ScriptedHttpServer {
  public:
    ScriptedHttpServer(int status, std::string body,
                       std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    std::string Url(const std::string& path = "reply") const;
    int Requests() const { return requests_.load(); }

  private:
    void Serve();

    int status_;
    std::string body_;
    std::chrono::milliseconds delay_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace velmora::game::testing
