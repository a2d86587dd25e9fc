#pragma once
// Work handed from platform threads (network replies, service events) to the
// game. The game is single-threaded: the app loop drains this queue between
// frames, so callbacks never run inside a component update.
#include <functional>
#include <mutex>
#include <vector>

namespace velmora::engine {

class MainThreadQueue {
  public:
    // Thread-safe; the callback runs at the next Drain() on the main thread.
    static void Post(std::function<void()> work);
    // Runs every callback posted so far, in posting order. Callbacks posted
    // while draining run at the next drain, never re-entrantly.
    static void Drain();
    // Drops pending work (tests, shutdown).
    static void Clear();

  private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Pending();
};

}  // namespace velmora::engine
