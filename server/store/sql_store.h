#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/graph_store.h"
#include "server/store/score_store.h"
#include "server/store/sqlite_database.h"

namespace velmora::server {

// Both stores over SQL that SQLite and PostgreSQL run alike. Writes go
// through one connection and reads through another, so board reads never
// wait for a commit's sync.
class SqlStore : public ScoreStore, public GraphStore {
  public:
    // url: "sqlite:PATH" or "postgresql://...". With SQLite the writer
    // copies the log back into the database whenever a commit leaves it
    // longer than maxLogBytes, so it stays near that size at any write rate.
    static protocol::Result<std::unique_ptr<SqlStore>> Open(
        const std::string& url, std::int64_t maxLogBytes = kDefaultMaxLogBytes);
    static constexpr std::int64_t kDefaultMaxLogBytes = 8 * 1024 * 1024;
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
    void DeferSync(SqliteDatabase* log, std::unique_ptr<SqliteDatabase> checkpointer);
    // After a commit, on the writer's thread: empties the log once it is
    // longer than maxLogBytes_. Readers only ever hold a snapshot for one
    // statement, so the wait for them is short; should one hold on, the
    // copy goes as far as it allows and the next commit tries again.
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
    // SQLite with deferred sync: the writer's log, and a connection of its
    // own that checkpoints (with full sync) once a second on its own thread,
    // off the path of any upload.
    void RunCheckpoints();
    SqliteDatabase* deferredLog_ = nullptr;
    SqliteDatabase* sqliteWriter_ = nullptr;
    std::int64_t maxLogBytes_ = kDefaultMaxLogBytes;
    std::chrono::steady_clock::time_point lastLogWarning_{};
    std::unique_ptr<SqliteDatabase> checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointThread_;
};

}  // namespace velmora::server
