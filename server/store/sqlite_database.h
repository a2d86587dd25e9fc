#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/store/sql_database.h"

namespace velmora::server {

// How a connection makes its commits durable.
enum class SqliteSync {
    // SQLite syncs the log inside every commit.
    full,
    // Commits return once written; SyncLog() then makes every commit so far
    // durable with one sync, so one sync can serve the commits made while
    // the previous one ran. Checkpoints are left to another connection.
    deferred,
};

// An SQLite connection in WAL mode.
class SqliteDatabase : public SqlDatabase {
  public:
    static protocol::Result<std::unique_ptr<SqliteDatabase>> Open(
        const std::string& path, SqliteSync sync = SqliteSync::full);
    ~SqliteDatabase() override;

    protocol::Result<SqlRows> Query(const std::string& sql,
                                    const std::vector<SqlValue>& params) override;
    Status Transaction(const std::function<Status(SqlExecutor&)>& body) override;
    Status ExecScript(const std::string& sql) override;

    // Deferred mode: opens the write-ahead log for SyncLog, once the
    // database has been written to.
    Status OpenLog();
    // Deferred mode: syncs the write-ahead log, so every commit returned so
    // far survives a crash of the machine. Touches no SQLite state, so it
    // may run on another thread while this connection runs statements.
    Status SyncLog();
    // Copies the log into the database file without blocking writers.
    Status Checkpoint();
    // Syncs the database file. A checkpoint that copies the whole log syncs
    // it too; one before it makes that sync short, as only what was copied
    // since is left to write.
    Status SyncDatabase();
    // Copies the whole log into the database file, syncs it, and waits up
    // to `wait` for readers of older snapshots to finish, so that the next
    // commit writes the log from its start again. The file is kept (cut to
    // LimitLogFile's length when it starts over) rather than emptied and
    // grown anew. Blocks new commits meanwhile. True when the log will start
    // over; false when a writer or a reader still held it (the log was
    // copied as far as that allowed).
    protocol::Result<bool> RestartLog(std::chrono::milliseconds wait);
    // Keeps the log file at most this long whenever it starts over.
    Status LimitLogFile(std::int64_t bytes);
    // Bytes in the log after this connection's last commit.
    std::int64_t LogBytes() const { return logFrames_ * (pageSize_ + kFrameHeaderBytes); }

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    SqliteDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    std::string LastError() const;
    static int OnLogCommit(void* self, sqlite3*, const char*, int frames);

    static constexpr std::int64_t kFrameHeaderBytes = 24;

    std::unique_ptr<sqlite3, Closer> db_;
    std::string path_;
    int logFd_ = -1;  // the log file, opened by OpenLog
    std::int64_t pageSize_ = 1024;
    std::int64_t logFrames_ = 0;  // reported by SQLite after each commit
    // Prepared once per statement text; destroyed before db_.
    std::unordered_map<std::string, Statement> statements_;
};

}  // namespace velmora::server
