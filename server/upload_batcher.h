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

// The store's one writer. Group commit: uploads that arrive while a commit
// is running are written together in the next transaction, and each is
// answered only after the transaction holding it is durable. When the
// store defers its syncs, a few threads sync while the writer already
// commits the next groups: each sync serves every transaction committed
// before it started, and a commit need not wait for the sync before it to
// end (on this kind of disk, syncs that overlap finish much sooner than the
// same syncs one after another). Other writes (the development graph's) take
// the same path, so no request thread ever waits for a commit or a sync.
class UploadBatcher {
  public:
    using Completion = std::function<void(bool committed)>;

    UploadBatcher(ScoreStore& store, std::size_t maxQueued, std::size_t maxBatch);
    ~UploadBatcher();
    UploadBatcher(const UploadBatcher&) = delete;
    UploadBatcher& operator=(const UploadBatcher&) = delete;

    // False (and the completion is not called) when the queue is full or stopped.
    bool Submit(protocol::ScoreUpload upload, Completion done);
    // The same for another write; done runs once it is durable (or failed).
    bool SubmitWrite(SqlWrite write, Completion done);
    // Commits what is queued, then ends the writer thread.
    void Stop();
    // Grows after every commit of uploads; board caches compare against it.
    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

  private:
    struct Pending {
        protocol::ScoreUpload upload;
        Completion done;
    };
    struct PendingWrite {
        SqlWrite write;
        Completion done;
    };
    void Run();
    void RunSync();
    // Commit one group; the completions of what was committed go to done
    // (answered once durable), a failed group is answered at once.
    void CommitUploads(std::vector<protocol::ScoreUpload>& uploads,
                       std::vector<Completion>& answers, std::vector<Completion>& done);
    void CommitWrites(std::vector<PendingWrite>& batch, std::vector<Completion>& done);
    void Finish(std::vector<Completion>& done, bool ok);

    ScoreStore& store_;
    const std::size_t maxQueued_;
    const std::size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::deque<PendingWrite> writes_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<std::uint64_t> committedUploads_{0};
    std::atomic<std::uint64_t> commitMicros_{0};
    std::atomic<bool> reported_{false};
    // Committed but not yet synced, for the sync thread.
    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::vector<Completion> unsynced_;
    bool writerDone_ = false;
    std::thread writer_;
    // Each sync is mostly a wait on the disk; with uploads that write, eight
    // overlapping ones answered about a tenth more uploads than four.
    static constexpr int kSyncThreads = 8;
    std::vector<std::thread> syncers_;
};

}  // namespace velmora::server
