#pragma once
// The device's key-value store: the player's save data, one SQLite file.
//
// Every write is durable when the call returns (WAL journal, synchronous=FULL),
// so a crash or power loss never loses a save that was reported done, and a
// save cut off half-way leaves the previous value. Several writes that form
// one save go into one Transaction and commit together.
//
// Strings and integers share one key space: a key holds one value of one
// kind, and writing the other kind replaces it. Reading a key as the other
// kind gives the caller's default (the string "7" is not the integer 7), so a
// reader never sees a value it did not store.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::engine {

class KeyValueStore {
  public:
    struct OpenResult {
        std::unique_ptr<KeyValueStore> store;  // null on failure
        std::string error;                     // empty on success
        // OpenOrRecover only: where an unreadable file was moved, else empty.
        std::string movedAsidePath;
    };

    // Opens or creates the store at `path`. Never throws; an unreadable or
    // corrupt file gives a null store and an error naming the file.
    static OpenResult Open(const std::string& path);

    // Open, and when the file is corrupt or not a store at all, move it (and
    // its journal) aside as "<path>.corrupt-<UTC timestamp>" for inspection
    // and start an empty store. Errors that are not the file's fault (missing
    // folder, lock held, I/O) are reported without touching the file.
    static OpenResult OpenOrRecover(const std::string& path);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Writes return false on failure (disk full, I/O error) with LastError()
    // telling why; the store keeps its previous contents then.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, std::int64_t value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const;
    bool HasKey(const std::string& key) const;

    // Every entry, sorted by key, integers written as decimal text (state dump).
    std::vector<std::pair<std::string, std::string>> Entries() const;

    const std::string& Path() const { return path_; }
    const std::string& LastError() const { return lastError_; }

    // Groups writes into one commit. Writes made while a Transaction is open
    // join it; nested transactions join the outermost one, which alone
    // commits. Destroyed without Commit(), it rolls everything back.
    class Transaction {
      public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Durable on return when this is the outermost transaction.
        bool Commit();

      private:
        KeyValueStore* store_;
        bool open_ = true;
        bool ok_ = true;
    };

  private:
    class Statement;
    enum class Kind : int { String = 0, Integer = 1 };
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    KeyValueStore(Connection db, std::string path);
    static OpenResult OpenInternal(const std::string& path, bool& fileAtFault);
    bool Prepare(std::string& error);
    bool Write(Statement& statement);
    bool Exec(const char* sql);
    bool Begin();
    bool End(bool commit);
    std::string SqliteError() const;

    Connection db_;  // declared first: the statements below go before it
    std::string path_;
    mutable std::string lastError_;
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
    std::unique_ptr<Statement> upsert_;
    std::unique_ptr<Statement> select_;
    std::unique_ptr<Statement> delete_;
    std::unique_ptr<Statement> deleteAll_;
    std::unique_ptr<Statement> listAll_;
};

}  // namespace velmora::engine
