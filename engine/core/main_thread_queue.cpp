/*
 * Guards one shared list of callbacks with a mutex, so threads can append while the main thread
 * empties it.
 */
#include "engine/core/main_thread_queue.h"

namespace velmora::engine {

std::mutex& MainThreadQueue::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap: a callback that calls Post would otherwise lock the mutex
        // its own thread already holds.
        std::lock_guard lock(Mutex());
        batch.swap(Pending());
    }
    for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}

}  // namespace velmora::engine
