#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "protocol/score_upload.h"
#include "server/store/score_store.h"

namespace velmora::server {

// Group commit: uploads that arrive while a commit is running are written
// together in the next transaction, and each is answered only after the
// transaction holding it is durable. When the store defers its syncs, a
// second thread syncs while the writer already commits the next group, so
// one sync serves every transaction committed while the last one ran.
class UploadBatcher {
  public:
    using Completion = std::function<void(bool committed)>;

    UploadBatcher(ScoreStore& store, std::size_t maxQueued, std::size_t maxBatch);
    ~UploadBatcher();
    UploadBatcher(const UploadBatcher&) = delete;
    UploadBatcher& operator=(const UploadBatcher&) = delete;

    // False (and the completion is not called) when the queue is full or stopped.
    bool Submit(protocol::ScoreUpload upload, Completion done);
    // Commits what is queued, then ends the writer thread.
    void Stop();
    // Grows after every commit; board caches compare against it.
    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

  private:
    struct Pending {
        protocol::ScoreUpload upload;
        Completion done;
    };
    void Run();
    void RunSync();
    void Finish(std::vector<Pending>& batch, bool ok);

    ScoreStore& store_;
    const std::size_t maxQueued_;
    const std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<std::uint64_t> committedUploads_{0};
    std::atomic<std::uint64_t> commitMicros_{0};
    std::atomic<bool> reported_{false};
    // Committed but not yet synced, for the sync thread.
    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::vector<Pending> unsynced_;
    bool writerDone_ = false;
    std::thread writer_;
    std::thread syncer_;
};

}  // namespace velmora::server
