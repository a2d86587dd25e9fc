#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/board_row.h"
#include "protocol/score_upload.h"
#include "server/store/sql_database.h"

namespace velmora::server {

enum class GoalKind { mission, challenge };

// Storage of boards and published goals. One row per player and table:
// the best score is kept, name, avatar and country follow the latest
// upload, race counters are added up.
class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    // Applies every upload in one transaction; when it returns success all
    // of them are committed, and durable unless DefersSync().
    virtual Status ApplyUploads(const std::vector<protocol::ScoreUpload>& uploads) = 0;
    // Writes other than uploads that share the writer (the development
    // graph's), all in one transaction, committed only when every one
    // succeeds; durable on return unless DefersSync().
    virtual Status ApplyWrites(const std::vector<SqlWrite>& writes) = 0;
    // True when commits become durable only at the next SyncCommitted.
    virtual bool DefersSync() const { return false; }
    // Makes every commit returned so far durable.
    virtual Status SyncCommitted() { return Ok(); }

    virtual protocol::Result<std::vector<protocol::BoardRow>> WorldBoard(const std::string& table,
                                                                         int limit) = 0;
    virtual protocol::Result<std::vector<protocol::BoardRow>> CountryBoard(
        const std::string& table, const std::string& country, int limit) = 0;
    // Ranked by races won, ties by fewer races lost; the row's score is the wins.
    virtual protocol::Result<std::vector<protocol::BoardRow>> MultiplayerBoard(
        const std::string& table, int limit) = 0;

    // day is "YYYY-MM-DD"; publishing again for the same day replaces the record.
    virtual Status PublishGoal(GoalKind kind, const std::string& day,
                               const std::string& record) = 0;
    virtual protocol::Result<std::optional<std::string>> GoalForDay(GoalKind kind,
                                                                    const std::string& day) = 0;
};

}  // namespace velmora::server
