/*
 * Wraps one SQLite connection in WAL mode: cached statements, transactions, and the separate steps
 * that make the log durable and copy it into the database. In deferred mode commits skip syncing,
 * and SyncLog flushes the log through a descriptor that OpenLog must have opened. OnLogCommit
 * records the log's length after each commit, from which the owner can judge when to copy. The
 * connection is opened without SQLite's mutex, so apart from SyncLog its calls must not overlap.
 */
#include "server/store/sqlite_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::server {

using protocol::Result;

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(const std::string& path,
                                                             SqliteSync sync) {
    using R = Result<std::unique_ptr<SqliteDatabase>>;
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Wrapped before rc is checked, because a failed open usually still returns a handle, which
    // holds the error text and has to be closed.
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path));
    if (rc != SQLITE_OK) return R::Fail("cannot open " + path + ": " + db->LastError());
    sqlite3_busy_timeout(raw, 10'000);
    // Small pages for a new file: every upload dirties a leaf of each of the
    // scores B-trees at a random place, and the log holds whole pages, so
    // 1 KiB pages write a quarter of what the default would (measured: about
    // half again as many uploads per second).
    const std::string pragmas =
        std::string("PRAGMA page_size=1024; PRAGMA journal_mode=WAL; ") +
        (sync == SqliteSync::full ? "PRAGMA synchronous=FULL;"
                                  : "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=0;");
    // The page size has to be set before WAL mode, which fixes it. An existing file keeps its own,
    // so the real value is read back below; 1000 frames of 1024 + 24 bytes make LogBytes
    // 1,048,000.
    if (Status set = db->ExecScript(pragmas); !set) return R::Fail(set.error());
    auto pageSize = db->Query("PRAGMA page_size", {});
    if (!pageSize || pageSize->empty()) return R::Fail("cannot read the page size");
    db->pageSize_ = std::stoll(pageSize.value()[0][0]);
    // The hook replaces SQLite's own checkpoint-on-commit; the owner decides
    // when the log is copied back (see SqlStore).
    sqlite3_wal_hook(raw, &SqliteDatabase::OnLogCommit, db.get());
    // The hook keeps the object's address, which does not change when the owning pointer moves.
    return R(std::move(db));
}

SqliteDatabase::~SqliteDatabase() {
    if (logFd_ >= 0) ::close(logFd_);
}

Status SqliteDatabase::OpenLog() {
    if (logFd_ >= 0) return Ok();
    // Without O_CREAT a missing log is an error instead of a new empty file.
    logFd_ = ::open((path_ + "-wal").c_str(), O_RDWR | O_CLOEXEC);
    if (logFd_ < 0) return Failed("cannot open the log: " + std::string(std::strerror(errno)));
    return Ok();
}

Status SqliteDatabase::SyncLog() {
    if (logFd_ < 0) return Failed("the log is not open");
    if (::fdatasync(logFd_) != 0) return Failed("log sync: " + std::string(std::strerror(errno)));
    return Ok();
}

// Passive mode waits for nobody and copies only as far as readers allow, so success does not mean
// that the whole log was copied.
Status SqliteDatabase::Checkpoint() {
    int logFrames = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                  &copied) != SQLITE_OK) {
        return Failed("checkpoint: " + LastError());
    }
    return Ok();
}

Status SqliteDatabase::SyncDatabase() {
    // Through SQLite's own descriptor: closing another one to the same file
    // would drop the locks SQLite holds on it.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods) {
        return Failed("database sync: no file");
    }
    if (file->pMethods->xSync(file, SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY) != SQLITE_OK) {
        return Failed("database sync: " + std::string(std::strerror(errno)));
    }
    return Ok();
}

Result<bool> SqliteDatabase::RestartLog(std::chrono::milliseconds wait) {
    // The timeout bounds the wait and belongs to the connection, so it is put back before any
    // return; otherwise later statements would keep this one.
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART,
                                             &logFrames, &copied);
    sqlite3_busy_timeout(db_.get(), 10'000);
    // Busy is an expected outcome, reported as false so that the caller can try again later.
    if (rc == SQLITE_BUSY) return false;
    if (rc != SQLITE_OK) return Result<bool>::Fail("checkpoint: " + LastError());
    return true;
}

Status SqliteDatabase::LimitLogFile(std::int64_t bytes) {
    return ExecScript("PRAGMA journal_size_limit=" + std::to_string(bytes) + ";");
}

int SqliteDatabase::OnLogCommit(void* self, sqlite3*, const char*, int frames) {
    // SQLite passes the log's total length, not what this commit added, hence an assignment. A
    // result other than SQLITE_OK would make the committing statement report an error.
    static_cast<SqliteDatabase*>(self)->logFrames_ = frames;
    return SQLITE_OK;
}

std::string SqliteDatabase::LastError() const {
    return db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
}

Result<SqlRows> SqliteDatabase::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    using R = Result<SqlRows>;
    // Statements stay cached under their full text until the connection goes, so texts should be
    // fixed and values passed as params.
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* raw = nullptr;
        // The tail is not asked for, so only the first statement of a text runs; several need
        // ExecScript.
        if (sqlite3_prepare_v3(db_.get(), sql.c_str(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            return R::Fail("prepare: " + LastError());
        }
        found = statements_.emplace(sql, Statement(raw)).first;
    }
    sqlite3_stmt* statement = found->second.get();
    // Text is bound without a copy (SQLITE_STATIC): params outlive the
    // steps, and the bindings are cleared on every way out.
    struct Done {
        sqlite3_stmt* statement;
        ~Done() {
            // Reset also ends a query's read snapshot, which would otherwise keep the log from
            // starting over.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } done{statement};
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement)) != params.size()) {
        return R::Fail("parameter count mismatch");
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite counts from 1 and treats $2 as a name numbered by first appearance, so params[1]
        // reaches $2 only if $1 appears earlier in the text.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(statement, index, *number);
        } else {
            const auto& text = std::get<std::string>(params[i]);
            rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_STATIC);
        }
        if (rc != SQLITE_OK) return R::Fail("bind: " + LastError());
    }
    SqlRows rows;
    while (true) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return R::Fail("step: " + LastError());
        const int columns = sqlite3_column_count(statement);
        SqlRow row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const auto* text = sqlite3_column_text(statement, c);
            // Asked after the text, since converting a number to text sets the length.
            const int bytes = sqlite3_column_bytes(statement, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                             text ? static_cast<std::size_t>(bytes) : 0);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Status SqliteDatabase::Transaction(const std::function<Status(SqlExecutor&)>& body) {
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens here and not
    // halfway through body.
    if (Status begin = Exec("BEGIN IMMEDIATE", {}); !begin) return begin;
    Status result = body(*this);
    if (!result) {
        (void)Exec("ROLLBACK", {});
        return result;
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    if (Status commit = Exec("COMMIT", {}); !commit) {
        (void)Exec("ROLLBACK", {});
        return commit;
    }
    return Ok();
}

Status SqliteDatabase::ExecScript(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the buffer is freed. Statements ahead of the failing one keep their effect
        // unless the script opened a transaction.
        std::string error = message ? message : LastError();
        sqlite3_free(message);
        return Failed(error);
    }
    return Ok();
}

}  // namespace velmora::server
