/*
 * Groups uploads and other writes so that a single writer thread commits many at once. Run takes
 * up to maxBatch_ of each kind from the queues and passes committed completions to Finish or, when
 * the store defers syncing, through unsynced_ to the sync threads. There one SyncCommitted answers
 * for everything that was waiting. A completion gets true only after its commit, and its sync
 * where deferred, has succeeded.
 */
#include "server/upload_batcher.h"

#include <pthread.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace velmora::server {

// The writer thread starts in the initialiser list, so members that Run uses have to be declared
// before writer_.
UploadBatcher::UploadBatcher(ScoreStore& store, std::size_t maxQueued, std::size_t maxBatch)
    : store_(store), maxQueued_(maxQueued), maxBatch_(maxBatch), writer_([this] { Run(); }) {
    if (store_.DefersSync()) {
        for (int i = 0; i < kSyncThreads; ++i) syncers_.emplace_back([this] { RunSync(); });
    }
}

UploadBatcher::~UploadBatcher() { Stop(); }

// On false the queue is full or stopping and done is never called, so the caller has to answer for
// itself.
bool UploadBatcher::Submit(protocol::ScoreUpload upload, Completion done) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= maxQueued_) return false;
        queue_.push_back({std::move(upload), std::move(done)});
    }
    wake_.notify_one();
    return true;
}

// Counted apart from uploads: each queue may hold maxQueued_ entries.
bool UploadBatcher::SubmitWrite(SqlWrite write, Completion done) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || writes_.size() >= maxQueued_) return false;
        writes_.push_back({std::move(write), std::move(done)});
    }
    wake_.notify_one();
    return true;
}

void UploadBatcher::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    {
        // Set only after the writer is joined: a sync thread that left earlier could miss
        // completions still to come.
        std::lock_guard lock(syncMutex_);
        writerDone_ = true;
    }
    syncWake_.notify_all();
    for (std::thread& syncer : syncers_) {
        if (syncer.joinable()) syncer.join();
    }
    const std::uint64_t commits = Generation();
    // Stop runs again from the destructor, so the exchange keeps the report to one; the first test
    // avoids dividing by zero.
    if (commits > 0 && !reported_.exchange(true)) {
        spdlog::info("{} uploads committed in {} transactions, {} us per commit on average",
                     committedUploads_.load(), commits, commitMicros_.load() / commits);
    }
}

void UploadBatcher::Run() {
    pthread_setname_np(pthread_self(), "store-writer");
    // Kept across groups, so that they keep their capacity.
    std::vector<protocol::ScoreUpload> uploads;
    std::vector<Completion> answers;
    std::vector<PendingWrite> writes;
    std::vector<Completion> done;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !writes_.empty(); });
            if (queue_.empty() && writes_.empty()) return;  // stopping and drained
            // With 2500 queued and maxBatch_ at 1000 the groups are 1000, 1000 and 500; the wait's
            // condition sees the remainder without another notify.
            while (!queue_.empty() && uploads.size() < maxBatch_) {
                uploads.push_back(std::move(queue_.front().upload));
                answers.push_back(std::move(queue_.front().done));
                queue_.pop_front();
            }
            while (!writes_.empty() && writes.size() < maxBatch_) {
                writes.push_back(std::move(writes_.front()));
                writes_.pop_front();
            }
        }
        // Two transactions, so one can fail without the other. Uploads go first even if a write
        // was submitted earlier.
        if (!uploads.empty()) CommitUploads(uploads, answers, done);
        if (!writes.empty()) CommitWrites(writes, done);
        if (done.empty()) continue;
        if (!store_.DefersSync()) {
            Finish(done, true);
            continue;
        }
        {
            std::lock_guard lock(syncMutex_);
            for (Completion& completion : done) unsynced_.push_back(std::move(completion));
        }
        done.clear();
        syncWake_.notify_one();
    }
}

void UploadBatcher::CommitUploads(std::vector<protocol::ScoreUpload>& uploads,
                                  std::vector<Completion>& answers, std::vector<Completion>& done) {
    const auto started = std::chrono::steady_clock::now();
    const Status committed = store_.ApplyUploads(uploads);
    commitMicros_ += std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count();
    if (!committed) {
        spdlog::error("score commit of {} uploads failed: {}", uploads.size(), committed.error());
        // One failed upload fails its whole group, which is answered here and never reaches a
        // sync.
        for (Completion& answer : answers) answer(false);
    } else {
        // Raised after the commit, so whoever sees the new number can read its rows, though in
        // deferred mode they may not be synced yet.
        generation_.fetch_add(1, std::memory_order_acq_rel);
        committedUploads_ += uploads.size();
        for (Completion& answer : answers) done.push_back(std::move(answer));
    }
    uploads.clear();
    answers.clear();
}

// Works like CommitUploads but leaves generation_ alone, so Generation counts upload transactions
// only.
void UploadBatcher::CommitWrites(std::vector<PendingWrite>& batch, std::vector<Completion>& done) {
    std::vector<SqlWrite> writes;
    writes.reserve(batch.size());
    for (PendingWrite& p : batch) writes.push_back(std::move(p.write));
    const Status committed = store_.ApplyWrites(writes);
    if (!committed)
        spdlog::error("commit of {} writes failed: {}", batch.size(), committed.error());
    for (PendingWrite& p : batch) {
        if (committed) {
            done.push_back(std::move(p.done));
        } else {
            p.done(false);
        }
    }
    batch.clear();
}

void UploadBatcher::RunSync() {
    pthread_setname_np(pthread_self(), "store-sync");
    std::vector<Completion> batch;
    while (true) {
        {
            std::unique_lock lock(syncMutex_);
            syncWake_.wait(lock, [this] { return writerDone_ || !unsynced_.empty(); });
            if (unsynced_.empty()) return;  // the writer has finished and all is synced
            // Completions are queued after their commit, so the sync below covers all those taken
            // here. Later ones gather for another thread or round.
            batch.swap(unsynced_);
        }
        const Status synced = store_.SyncCommitted();
        if (!synced) spdlog::error("score sync failed: {}", synced.error());
        Finish(batch, static_cast<bool>(synced));
    }
}

// Called with no lock held, so a completion may submit new work; a slow one delays the others in
// its group.
void UploadBatcher::Finish(std::vector<Completion>& done, bool ok) {
    for (Completion& completion : done) completion(ok);
    done.clear();
}

}  // namespace velmora::server
