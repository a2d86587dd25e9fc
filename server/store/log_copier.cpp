#include "server/store/log_copier.h"

#include <pthread.h>
#include <spdlog/spdlog.h>

namespace velmora::server {

namespace {
// How long the writer waits for readers of older snapshots when it finishes
// a copy, and when the log is already past its bound.
constexpr std::chrono::milliseconds kRestartWait{20};
constexpr std::chrono::milliseconds kBoundWait{500};
constexpr std::chrono::seconds kLightCopyEvery{1};
// Copy-and-sync rounds beside the writer: each leaves only what was
// committed while it ran.
constexpr int kRoundsAhead = 2;
}  // namespace

LogCopier::LogCopier(SqliteDatabase& writer, std::unique_ptr<SqliteDatabase> copier,
                     std::int64_t maxLogBytes)
    : writer_(writer),
      maxLogBytes_(maxLogBytes),
      copier_(std::move(copier)),
      thread_([this] { Run(); }) {}

LogCopier::~LogCopier() { Stop(); }

void LogCopier::Stop() {
    {
        std::lock_guard lock(stateLock_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void LogCopier::AfterCommit() {
    const std::int64_t bytes = writer_.LogBytes();
    if (bytes > maxLogBytes_) return Restart(kBoundWait);
    if (copied_) return Restart(kRestartWait);
    if (bytes > maxLogBytes_ / 2 && !copyWanted_.exchange(true)) {
        // Taken once, so that the thread cannot miss the wake between its
        // check and its wait.
        { std::lock_guard lock(stateLock_); }
        wake_.notify_one();
    }
}

void LogCopier::Restart(std::chrono::milliseconds wait) {
    {
        std::lock_guard lock(copierLock_);
        auto restarted = copier_->RestartLog(wait);
        if (!restarted || !restarted.value()) WarnNotRestarted(restarted);
    }
    // Should a reader have kept the log from starting over, the next commit
    // asks for another copy.
    copyWanted_ = false;
    copied_ = false;
}

void LogCopier::Run() {
    pthread_setname_np(pthread_self(), "store-log-copy");
    std::unique_lock lock(stateLock_);
    while (true) {
        wake_.wait_for(lock, kLightCopyEvery,
                       [this] { return stopping_ || (copyWanted_ && !copied_); });
        if (stopping_) return;
        const bool wanted = copyWanted_ && !copied_;
        lock.unlock();
        if (wanted) {
            CopyAhead();
        } else {
            std::lock_guard copying(copierLock_);
            if (Status done = copier_->Checkpoint(); !done) spdlog::warn("{}", done.error());
        }
        lock.lock();
    }
}

void LogCopier::CopyAhead() {
    {
        std::lock_guard lock(copierLock_);
        for (int round = 0; round < kRoundsAhead; ++round) {
            Status done = copier_->Checkpoint();
            if (done) done = copier_->SyncDatabase();
            if (!done) spdlog::warn("{}", done.error());
        }
    }
    copied_ = true;
}

void LogCopier::WarnNotRestarted(const protocol::Result<bool>& restarted) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastWarning_ < std::chrono::seconds(10)) return;
    lastWarning_ = now;
    spdlog::warn("the write-ahead log is {} bytes and could not start over: {}", writer_.LogBytes(),
                 restarted ? "a reader holds an old snapshot" : restarted.error());
}

}  // namespace velmora::server
