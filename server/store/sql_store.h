#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/store/graph_store.h"
#include "server/store/log_copier.h"
#include "server/store/score_store.h"
#include "server/store/sqlite_database.h"

namespace velmora::server {

// Both stores over SQL that SQLite and PostgreSQL run alike. Writes go
// through one connection and reads through another, so board reads never
// wait for a commit's sync.
class SqlStore : public ScoreStore, public GraphStore {
  public:
    // url: "sqlite:PATH" or "postgresql://...". With SQLite the log is
    // copied back into the database as it grows, so that it stays below
    // about maxLogBytes at any write rate (LogCopier).
    static protocol::Result<std::unique_ptr<SqlStore>> Open(
        const std::string& url, std::int64_t maxLogBytes = kDefaultMaxLogBytes);
    static constexpr std::int64_t kDefaultMaxLogBytes = 32 * 1024 * 1024;
    ~SqlStore() override;

    Status ApplyUploads(const std::vector<protocol::ScoreUpload>& uploads) override;
    Status ApplyWrites(const std::vector<SqlWrite>& writes) override;
    bool DefersSync() const override { return deferredLog_ != nullptr; }
    Status SyncCommitted() override;
    protocol::Result<std::vector<protocol::BoardRow>> WorldBoard(const std::string& table,
                                                                 int limit) override;
    protocol::Result<std::vector<protocol::BoardRow>> CountryBoard(const std::string& table,
                                                                   const std::string& country,
                                                                   int limit) override;
    protocol::Result<std::vector<protocol::BoardRow>> MultiplayerBoard(const std::string& table,
                                                                       int limit) override;
    Status PublishGoal(GoalKind kind, const std::string& day, const std::string& record) override;
    protocol::Result<std::optional<std::string>> GoalForDay(GoalKind kind,
                                                            const std::string& day) override;

    protocol::Result<std::optional<GraphUser>> UserById(const std::string& id) override;
    protocol::Result<std::optional<GraphUser>> UserByToken(const std::string& tokenHash,
                                                           std::int64_t now) override;
    protocol::Result<std::vector<GraphUser>> FriendScores(const std::string& userId,
                                                          int limit) override;
    protocol::Result<bool> AreFriends(const std::string& a, const std::string& b) override;
    protocol::Result<std::vector<AppRequest>> IncomingRequests(const std::string& userId) override;
    protocol::Result<std::vector<GraphUser>> Friends(const std::string& userId) override;

  private:
    SqlStore(std::unique_ptr<SqlDatabase> writer, std::unique_ptr<SqlDatabase> reader);
    // After a commit, on the writer's thread.
    void BoundLog();
    // A single write outside the upload batches, synced at once in
    // deferred mode.
    Status Durable(Status written);
    protocol::Result<std::vector<protocol::BoardRow>> Board(const std::string& sql,
                                                            const std::vector<SqlValue>& params);
    protocol::Result<std::vector<GraphUser>> Users(const std::string& sql,
                                                   const std::vector<SqlValue>& params);

    std::mutex writerMutex_;
    std::unique_ptr<SqlDatabase> writer_;
    std::mutex readerMutex_;
    std::unique_ptr<SqlDatabase> reader_;
    // SQLite with deferred sync: the writer's log, synced by SyncCommitted.
    SqliteDatabase* deferredLog_ = nullptr;
    // SQLite: keeps the log short; its connection closes last.
    std::unique_ptr<LogCopier> logCopier_;
};

}  // namespace velmora::server
