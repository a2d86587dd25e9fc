#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/sqlite_database.h"

namespace velmora::server {

// Keeps an SQLite write-ahead log near a bound at any write rate, with the
// writer waiting as little as possible.
//
// The log starts over only after a copy of every frame in it into the
// database file, and a sync of that file, with no commit in between. Done
// at once on the writer's thread, that is a copy of megabytes and a sync of
// all of them, and every upload waits for it. Instead, once the log passes
// half its bound, a thread of its own copies it and syncs the database file
// while the writer goes on committing, twice, so that what is left is what
// the last few milliseconds added. The writer then copies that rest itself
// after its next commit, and the commit after starts the log over. Should
// the log reach its bound all the same (a reader holding an old snapshot, a
// copy that fell behind), the writer copies all of it before committing
// more. Between copies, a light copy runs once a second so that the
// database file keeps up at low write rates too.
//
// The copying connection syncs the database file before the log is reused
// (synchronous=FULL); the writer's own may defer its syncs.
class LogCopier {
  public:
    // writer: the connection that commits; only its thread calls AfterCommit.
    // copier: a second connection to the same file, owned from here on.
    LogCopier(SqliteDatabase& writer, std::unique_ptr<SqliteDatabase> copier,
              std::int64_t maxLogBytes);
    // Stops the copying thread; the copying connection closes with this, so
    // the owner destroys it after its other connections: the last one to
    // close copies the log back, and this one syncs before it does.
    ~LogCopier();
    LogCopier(const LogCopier&) = delete;
    LogCopier& operator=(const LogCopier&) = delete;

    // On the writer's thread after each commit. Cheap unless the log is to
    // start over now.
    void AfterCommit();
    // Ends the copying thread (the destructor does too).
    void Stop();

  private:
    void Run();
    // The part of a copy that runs beside the writer.
    void CopyAhead();
    void Restart(std::chrono::milliseconds wait);
    void WarnNotRestarted(const protocol::Result<bool>& restarted);

    SqliteDatabase& writer_;
    const std::int64_t maxLogBytes_;
    // The copying connection, used by the thread and, to finish a copy, by
    // the writer.
    std::mutex copierLock_;
    std::unique_ptr<SqliteDatabase> copier_;
    std::chrono::steady_clock::time_point lastWarning_{};
    // Set by the writer when the log passes half its bound, cleared when it
    // has finished the copy; copied is set by the thread once its part is done.
    std::atomic<bool> copyWanted_{false};
    std::atomic<bool> copied_{false};
    std::mutex stateLock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace velmora::server
