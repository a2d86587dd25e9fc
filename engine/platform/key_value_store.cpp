/*
 * Stores string and integer values by key in one SQLite table. Opening configures the connection,
 * checks the file's integrity, creates the table if needed and prepares the statements that later
 * calls reuse. OpenOrRecover adds a second attempt with a fresh file when the file itself is at
 * fault. Writes go through one function that reports to the data folder sync outside a transaction
 * and records failures inside one. Transactions nest by a depth counter: only the outermost End
 * commits or rolls back, and one failed write dooms the whole group.
 */
#include "engine/platform/key_value_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/storage_sync.h"

namespace velmora::engine {

// Owns one prepared statement; Use() hands it out reset and unbound, so a
// statement never carries a previous call's values or an open read.
class KeyValueStore::Statement {
  public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // fresh = false hands the statement out as bound, for stepping.
    sqlite3_stmt* Use(bool fresh = true) {
        if (fresh) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
        return stmt_;
    }
    // Ends a read early so the statement holds no lock until its next use.
    void Done() { sqlite3_reset(stmt_); }

  private:
    sqlite3_stmt* stmt_;
};

namespace {

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the statement
    // is stepped.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    // The byte count keeps text with embedded zero bytes whole. It is asked for after
    // sqlite3_column_text, which may convert the value first.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

bool IsFileFault(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // Contains no colons or spaces, as it becomes part of a file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// Runs a pragma or statement that may return rows; collects the first column.
int RunCollect(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Takes ownership before the check, so every return finalizes the statement; after a failed
    // prepare it is null, which finalizing accepts.
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (rows != nullptr) rows->push_back(ColumnText(stmt.get(), 0));
    }
    // SQLITE_DONE is the normal end of the rows, so callers need to compare with SQLITE_OK only.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// close_v2: a statement still alive would keep a plain close from closing.
void KeyValueStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

KeyValueStore::KeyValueStore(Connection db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

// The statements are declared after the connection, so they go first.
KeyValueStore::~KeyValueStore() = default;

KeyValueStore::OpenResult KeyValueStore::Open(const std::string& path) {
    bool fileAtFault = false;
    return OpenInternal(path, fileAtFault);
}

// Sets fileAtFault only when the contents of the file are to blame. A locked file or a missing
// permission leaves it false, which keeps OpenOrRecover from moving a good save away.
KeyValueStore::OpenResult KeyValueStore::OpenInternal(const std::string& path, bool& fileAtFault) {
    OpenResult result;
    fileAtFault = false;
    // The connection closes on every way out below but the last.
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails. It carries the error message and
    // still has to be closed.
    Connection connection(raw);
    sqlite3* db = connection.get();
    const auto fail = [&](sqlite3* db, int rc, const std::string& what) {
        fileAtFault = fileAtFault || IsFileFault(rc);
        result.error = "save store " + path + ": " + what;
        if (db != nullptr) {
            const char* message = sqlite3_errmsg(db);
            // Callers pass SQLITE_OK when the failure is this code's own finding, since SQLite's
            // message would then be unrelated.
            if (rc != SQLITE_OK && message != nullptr) result.error += std::string(": ") + message;
        }
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    // Another instance of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    std::vector<std::string> rows;
    rc = RunCollect(db, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot read");
    if (rows.empty() || rows.front() != "wal") {
        return fail(db, SQLITE_OK, "cannot switch to the WAL journal");
    }
    rc = RunCollect(db, "PRAGMA synchronous=FULL", nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot set synchronous=FULL");

    // A damaged page would otherwise surface only when a save touches it.
    rows.clear();
    rc = RunCollect(db, "PRAGMA quick_check", &rows);
    if (rc != SQLITE_OK) return fail(db, rc, "integrity check failed");
    // A sound database gives exactly one row, "ok"; otherwise the rows describe problems, and the
    // first goes into the error.
    if (rows.size() != 1 || rows.front() != "ok") {
        fileAtFault = true;
        return fail(
            db, SQLITE_OK,
            "file is damaged (" + (rows.empty() ? std::string("no report") : rows.front()) + ")");
    }

    // The value column has no declared type, so SQLite keeps integers as integers and text as
    // text. GetInt and GetString depend on that when they test the stored type.
    rc = RunCollect(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)",
                    nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot create the entry table");

    // The store owns the connection from here on, so a failed Prepare closes it when the store is
    // destroyed.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(connection), path));
    std::string error;
    if (!store->Prepare(error)) {
        // Some other database that happens to have a "kv" table of its own.
        fileAtFault = true;
        result.error = "save store " + path + ": not a save store: " + error;
        return result;
    }
    result.store = std::move(store);
    return result;
}

KeyValueStore::OpenResult KeyValueStore::OpenOrRecover(const std::string& path) {
    bool fileAtFault = false;
    OpenResult first = OpenInternal(path, fileAtFault);
    // Errors that do not come from the file's contents are returned unchanged, with the file left
    // in place.
    if (first.store || !fileAtFault) return first;

    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return first;

    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // Looks for an unused name, so an earlier damaged copy from the same second is not
    // overwritten: the base name first, then "-1", "-2" and so on.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

    // The database moves before its journals, so if this fails nothing has been touched.
    fs::rename(path, aside, ec);
    if (ec) {
        first.error += "; cannot move it aside: " + ec.message();
        return first;
    }
    // The journal belongs to the bad file: replayed into a fresh store it
    // would bring the damage back.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The journals take the new name plus their usual suffix, so they still match the database
        // set aside.
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    // The shared-memory file is only an index of the WAL that SQLite can rebuild, so it need not
    // be kept.
    fs::remove(path + "-shm", ec);

    OpenResult second = OpenInternal(path, fileAtFault);
    // Set even if the second attempt fails, because the old file has been moved either way.
    second.movedAsidePath = aside;
    if (second.store) {
        // A recovered result therefore has both a store and an error text, so callers must test
        // store to learn whether opening worked.
        second.error = first.error;  // kept so the app can log what happened
    } else {
        second.error = first.error + "; fresh store failed too: " + second.error;
    }
    return second;
}

bool KeyValueStore::Prepare(std::string& error) {
    const auto make = [&](const char* sql, std::unique_ptr<Statement>& slot) {
        sqlite3_stmt* stmt = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            error = SqliteError();
            return false;
        }
        slot = std::make_unique<Statement>(stmt);
        return true;
    };
    // The chain stops at the first statement that fails, so error describes that one.
    return make(
               "INSERT INTO kv(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               upsert_) &&
           make("SELECT value FROM kv WHERE key = ?1", select_) &&
           make("DELETE FROM kv WHERE key = ?1", delete_) && make("DELETE FROM kv", deleteAll_) &&
           make("SELECT key, value FROM kv ORDER BY key", listAll_);
}

std::string KeyValueStore::SqliteError() const {
    return std::string(sqlite3_errmsg(db_.get())) + " (code " +
           std::to_string(sqlite3_extended_errcode(db_.get())) + ")";
}

// Runs a bound statement and resets it whatever the outcome. Once a write in a transaction has
// failed, later ones are refused without reaching SQLite, since the group will be rolled back
// anyway.
bool KeyValueStore::Write(Statement& statement) {
    // The caller has taken the statement with Use() and bound it.
    if (transactionDepth_ > 0 && transactionFailed_) {
        statement.Done();
        lastError_ = "save store " + path_ + ": an earlier write of this save failed";
        return false;
    }
    // A plain Use() here would clear the values the caller has just bound.
    const int rc = sqlite3_step(statement.Use(false));
    statement.Done();
    if (rc == SQLITE_DONE) {
        // Inside a transaction this waits for End, which does it once after the commit.
        if (transactionDepth_ == 0) PersistDataFolder();
        return true;
    }
    lastError_ = "save store " + path_ + ": write failed: " + SqliteError();
    if (transactionDepth_ > 0) transactionFailed_ = true;
    return false;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = upsert_->Use();
    BindText(stmt, 1, key);
    BindText(stmt, 2, value);
    return Write(*upsert_);
}

bool KeyValueStore::SetInt(const std::string& key, std::int64_t value) {
    sqlite3_stmt* stmt = upsert_->Use();
    BindText(stmt, 1, key);
    sqlite3_bind_int64(stmt, 2, value);
    return Write(*upsert_);
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    BindText(delete_->Use(), 1, key);
    return Write(*delete_);
}

bool KeyValueStore::DeleteAll() {
    deleteAll_->Use();
    return Write(*deleteAll_);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    sqlite3_stmt* stmt = select_->Use();
    BindText(stmt, 1, key);
    // The fallback stands for a missing key, a failed read and a value that is not text: after
    // SetInt, GetString on that key returns the fallback.
    std::string value = fallback;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_TEXT) value = ColumnText(stmt, 0);
    } else if (rc != SQLITE_DONE) {
        lastError_ = "save store " + path_ + ": read failed: " + SqliteError();
    }
    select_->Done();
    return value;
}

std::int64_t KeyValueStore::GetInt(const std::string& key, std::int64_t fallback) const {
    sqlite3_stmt* stmt = select_->Use();
    BindText(stmt, 1, key);
    std::int64_t value = fallback;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // Text is not parsed: a key holding the string "5" gives the fallback.
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(stmt, 0);
    } else if (rc != SQLITE_DONE) {
        lastError_ = "save store " + path_ + ": read failed: " + SqliteError();
    }
    select_->Done();
    return value;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    sqlite3_stmt* stmt = select_->Use();
    BindText(stmt, 1, key);
    // True whatever the type of the stored value, so GetInt or GetString may still return its
    // fallback.
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    select_->Done();
    return found;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    sqlite3_stmt* stmt = listAll_->Use();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Integers come out as decimal text, because SQLite converts them when text is requested.
        entries.emplace_back(ColumnText(stmt, 0), ColumnText(stmt, 1));
    }
    // Rows read before the failure are still returned, so only lastError_ shows that the list is
    // incomplete.
    if (rc != SQLITE_DONE) lastError_ = "save store " + path_ + ": read failed: " + SqliteError();
    listAll_->Done();
    return entries;
}

// The depth goes up even when this returns false, so every Begin needs a matching End.
bool KeyValueStore::Begin() {
    if (transactionDepth_++ > 0) return !transactionFailed_;
    transactionFailed_ = false;
    // IMMEDIATE takes the write lock now, so the save cannot fail half-way
    // because another instance started writing.
    if (!Exec("BEGIN IMMEDIATE")) transactionFailed_ = true;
    return !transactionFailed_;
}

// An inner End only records its verdict. With two nested levels, an inner End(false) leaves depth
// 1 and the failure flag set, so the outer End(true) rolls everything back and returns false.
bool KeyValueStore::End(bool commit) {
    if (!commit) transactionFailed_ = true;
    if (--transactionDepth_ > 0) return !transactionFailed_;
    // Autocommit is off only while a transaction is open. It may be on here if BEGIN failed or if
    // SQLite rolled back by itself after a serious error, and a ROLLBACK would then fail.
    const bool active = sqlite3_get_autocommit(db_.get()) == 0;
    if (!transactionFailed_ && active && Exec("COMMIT")) {
        PersistDataFolder();
        return true;
    }
    if (active) {
        // A failing ROLLBACK would overwrite the error that caused it.
        const std::string reason = lastError_;
        Exec("ROLLBACK");
        lastError_ = reason;
    }
    // Cleared so that this failure does not block writes made after the transaction.
    transactionFailed_ = false;
    return false;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(&store) {
    ok_ = store_->Begin();
}

KeyValueStore::Transaction::~Transaction() {
    // Leaving the scope without Commit, by an early return or an exception, undoes the writes.
    if (open_) store_->End(false);
}

bool KeyValueStore::Transaction::Commit() {
    if (!open_) return false;
    // Closed before End runs, so the destructor cannot lower the depth a second time.
    open_ = false;
    return store_->End(true) && ok_;
}

bool KeyValueStore::Exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite may supply no message, in which case the generic text for the code is used.
        lastError_ = "save store " + path_ + ": " + (message ? message : sqlite3_errstr(rc));
    }
    // The message is allocated by SQLite and must be released by it; null is accepted.
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

}  // namespace velmora::engine
