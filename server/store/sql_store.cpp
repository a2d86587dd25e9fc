/*
 * Keeps scores, daily goals and a friend graph in one SQL schema and answers queries over them.
 * Open picks SQLite or PostgreSQL from the url and creates the schema on the writer connection
 * before it opens the reader. Writes hold writerMutex_ and queries hold readerMutex_, so neither
 * side waits for the other's lock. In deferred mode a commit is not yet durable when ApplyUploads
 * or ApplyWrites returns: the caller has to follow it with SyncCommitted, while PublishGoal syncs
 * by itself.
 */
#include "server/store/sql_store.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "server/store/postgres_database.h"
#include "server/store/sqlite_database.h"

namespace velmora::server {

using protocol::BoardRow;
using protocol::Result;

namespace {

// The scores table is written by every upload, so it keeps as few B-trees
// as its boards need: on SQLite the primary key is the table itself
// (WITHOUT ROWID, the only difference between the two schemas), and only
// players who raced are in the multiplayer index.
constexpr const char* kScoresTable = R"SQL(
CREATE TABLE IF NOT EXISTS scores (
  game_table TEXT NOT NULL, id_user TEXT NOT NULL, name TEXT NOT NULL, avatar TEXT NOT NULL,
  country TEXT NOT NULL, score BIGINT NOT NULL, wins BIGINT NOT NULL, losses BIGINT NOT NULL,
  fails BIGINT NOT NULL, score_at BIGINT NOT NULL,
  PRIMARY KEY (game_table, id_user)))SQL";

// Runs after kScoresTable, since the first three statements index that table. MultiplayerBoard
// repeats the condition of scores_by_wins, as a partial index serves only queries whose WHERE
// implies it. Friend queries look up user_a alone, so a friendship seen from both sides takes two
// graph_friends rows.
constexpr const char* kSchema = R"SQL(
CREATE INDEX IF NOT EXISTS scores_by_score ON scores (game_table, score DESC, score_at);
CREATE INDEX IF NOT EXISTS scores_by_country ON scores (game_table, country, score DESC, score_at);
CREATE INDEX IF NOT EXISTS scores_by_wins ON scores (game_table, wins DESC, losses)
  WHERE wins + losses + fails > 0;
CREATE TABLE IF NOT EXISTS goals (
  kind TEXT NOT NULL, day TEXT NOT NULL, record TEXT NOT NULL, PRIMARY KEY (kind, day));
CREATE TABLE IF NOT EXISTS graph_users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, score BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS graph_secrets (
  user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS graph_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS graph_tokens_by_expiry ON graph_tokens (expires_at);
CREATE INDEX IF NOT EXISTS graph_tokens_by_user ON graph_tokens (user_id, expires_at);
CREATE TABLE IF NOT EXISTS graph_requests (
  id TEXT PRIMARY KEY, from_user TEXT NOT NULL, to_user TEXT NOT NULL, message TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS graph_requests_to ON graph_requests (to_user);
CREATE TABLE IF NOT EXISTS graph_friends (
  user_a TEXT NOT NULL, user_b TEXT NOT NULL, PRIMARY KEY (user_a, user_b));
)SQL";

// Best score kept (with the time it was reached, which breaks ties in
// favour of whoever got there first); identity fields follow the latest
// upload; race counters add up. Most uploads change nothing (a run that did
// not beat the best, from a player whose name is unchanged), and those write
// no page at all; an upload without races leaves the counters out of the SET
// list, so that the index of racers is not rewritten either. Built once: the
// text is the key of the prepared statement.
const std::string& UpsertScore(bool raced) {
    static const auto build = [](bool races) {
        // Here scores.x is the stored row and excluded.x the uploaded one. Both CASEs see the
        // score from before the update, so their order does not matter. Against a stored 700, an
        // upload of 900 replaces score and time; another 700 keeps both, because the comparison is
        // strict.
        std::string sql = R"SQL(
INSERT INTO scores (game_table, id_user, name, avatar, country, score, wins, losses, fails, score_at)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)
ON CONFLICT (game_table, id_user) DO UPDATE SET
  name = excluded.name, avatar = excluded.avatar, country = excluded.country,
  score_at = CASE WHEN excluded.score > scores.score THEN excluded.score_at ELSE scores.score_at END,
  score = CASE WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END)SQL";
        // Continues the SET list, hence the leading comma, and so has to be appended before the
        // WHERE. With 3 wins stored, an upload with 1 makes 4.
        if (races) {
            sql += R"SQL(,
  wins = scores.wins + excluded.wins, losses = scores.losses + excluded.losses,
  fails = scores.fails + excluded.fails)SQL";
        }
        sql += R"SQL(
WHERE excluded.score > scores.score OR excluded.name <> scores.name
  OR excluded.avatar <> scores.avatar OR excluded.country <> scores.country)SQL";
        // Without this term a lost race with a lower score and unchanged names would fail the
        // WHERE and go uncounted.
        if (races) sql += " OR excluded.wins + excluded.losses + excluded.fails <> 0";
        return sql;
    };
    static const std::string withRaces = build(true), withoutRaces = build(false);
    return raced ? withRaces : withoutRaces;
}

// These words are stored in the key of goals, so changing one would hide the rows already written
// under it.
const char* KindName(GoalKind kind) { return kind == GoalKind::mission ? "mission" : "challenge"; }

// Rows carry numbers as text. Text that is no number, or is out of range, becomes 0 instead of
// failing the whole query.
std::int64_t ToInt(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

// Wall-clock time, since score_at is stored and compared with times from earlier runs, which a
// steady clock could not give.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Result<std::unique_ptr<SqlStore>> SqlStore::Open(const std::string& url, std::int64_t maxLogBytes) {
    using R = Result<std::unique_ptr<SqlStore>>;
    std::unique_ptr<SqlDatabase> writer, reader;
    if (url.rfind("sqlite:", 0) == 0) {
        // "sqlite:PATH" (group sync, below) or "sqlite:PATH?sync=full" (SQLite
        // syncs inside every commit).
        std::string path = url.substr(7);
        SqliteSync sync = SqliteSync::deferred;
        // For sqlite:a.db?sync=full the mark is at 4, the option is sync=full and the path is cut
        // to a.db. The first question mark splits, so a file name cannot contain one.
        if (const std::size_t mark = path.find('?'); mark != std::string::npos) {
            const std::string option = path.substr(mark + 1);
            path.resize(mark);
            if (option != "sync=full") return R::Fail("unknown sqlite option " + option);
            sync = SqliteSync::full;
        }
        if (path.empty()) return R::Fail("sqlite: needs a file path");
        auto w = SqliteDatabase::Open(path, sync);
        if (!w) return R::Fail(w.error());
        // Keeps the SQLite type within reach once ownership moves into the general pointer; valid
        // for as long as the store owns its writer.
        SqliteDatabase* log = w.value().get();
        writer = std::move(w).value();
        // The schema must exist before the reader prepares anything.
        const std::string schema = std::string(kScoresTable) + " WITHOUT ROWID;" + kSchema;
        if (Status made = writer->ExecScript(schema); !made) return R::Fail(made.error());
        auto r = SqliteDatabase::Open(path);
        if (!r) return R::Fail(r.error());
        reader = std::move(r).value();
        // When the log starts over after a copy, its file shrinks back too.
        if (Status limited = log->LimitLogFile(maxLogBytes); !limited) {
            return R::Fail(limited.error());
        }
        std::unique_ptr<SqlStore> store(new SqlStore(std::move(writer), std::move(reader)));
        if (sync == SqliteSync::deferred) {
            // OpenLog does not create the file, so it has to follow the schema script, which has
            // used the database by then.
            if (Status opened = log->OpenLog(); !opened) return R::Fail(opened.error());
            store->deferredLog_ = log;
        }
        // A third connection, in the default full mode: a deferred writer runs with
        // synchronous=OFF, under which a checkpoint would not sync the database file.
        auto copier = SqliteDatabase::Open(path);
        if (!copier) return R::Fail(copier.error());
        store->logCopier_ =
            std::make_unique<LogCopier>(*log, std::move(copier).value(), maxLogBytes);
        return R(std::move(store));
    } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        auto w = PostgresDatabase::Open(url);
        if (!w) return R::Fail(w.error());
        writer = std::move(w).value();
        // kScoresTable has no closing semicolon, which lets the SQLite branch append WITHOUT ROWID
        // to it.
        const std::string schema = std::string(kScoresTable) + ";" + kSchema;
        if (Status made = writer->ExecScript(schema); !made) return R::Fail(made.error());
        auto r = PostgresDatabase::Open(url);
        if (!r) return R::Fail(r.error());
        reader = std::move(r).value();
    } else {
        return R::Fail("unknown database address (use sqlite:PATH or postgresql://...)");
    }
    // On PostgreSQL deferredLog_ and logCopier_ stay null, so DefersSync is false and
    // SyncCommitted and BoundLog do nothing.
    return R(std::unique_ptr<SqlStore>(new SqlStore(std::move(writer), std::move(reader))));
}

SqlStore::SqlStore(std::unique_ptr<SqlDatabase> writer, std::unique_ptr<SqlDatabase> reader)
    : writer_(std::move(writer)), reader_(std::move(reader)) {}

SqlStore::~SqlStore() {
    // The last connection to close copies the log into the database and
    // deletes it; it must be one that syncs the database file first, the
    // log copier's.
    if (logCopier_) logCopier_->Stop();
    // deferredLog_ points to this object and dangles from here on, so no thread may still be in
    // SyncCommitted.
    writer_.reset();
    reader_.reset();
    logCopier_.reset();
}

// Passes a failed write through and otherwise syncs the log. If that sync fails the caller gets an
// error although the row is committed and readers can see it.
Status SqlStore::Durable(Status written) {
    if (!written || !deferredLog_) return written;
    return deferredLog_->SyncLog();
}

// Takes no writerMutex_, so the next batch can commit while this sync runs.
Status SqlStore::SyncCommitted() { return deferredLog_ ? deferredLog_->SyncLog() : Ok(); }

void SqlStore::BoundLog() {
    if (logCopier_) logCopier_->AfterCommit();
}

Status SqlStore::ApplyUploads(const std::vector<protocol::ScoreUpload>& uploads) {
    std::lock_guard lock(writerMutex_);
    // One time for the whole batch: equal scores first reached in the same batch also tie on
    // score_at, and the boards then order them by id_user.
    const std::int64_t now = NowMicros();
    Status committed = writer_->Transaction([&](SqlExecutor& sql) -> Status {
        for (const auto& up : uploads) {
            const bool raced = up.win != 0 || up.lose != 0 || up.fail != 0;
            // Uploads apply in order and each sees the rows left by those before it, so one
            // player's 300 and then 500 in a batch end as 500.
            Status done =
                sql.Exec(UpsertScore(raced), {up.table, up.idUser, up.name, up.avatar, up.country,
                                              up.score, up.win, up.lose, up.fail, now});
            // Ends the batch at the first error, and the transaction then undoes the uploads
            // already applied.
            if (!done) return done;
        }
        return Ok();
    });
    if (committed) BoundLog();
    return committed;
}

// Writes run in order, and one failure undoes them all and is returned for the whole batch. A
// write must use only the executor it is given: calling a writing method of this store would wait
// for writerMutex_, which is already held.
Status SqlStore::ApplyWrites(const std::vector<SqlWrite>& writes) {
    std::lock_guard lock(writerMutex_);
    Status committed = writer_->Transaction([&](SqlExecutor& sql) -> Status {
        for (const SqlWrite& write : writes) {
            if (Status done = write(sql); !done) return done;
        }
        return Ok();
    });
    if (committed) BoundLog();
    return committed;
}

// The statement has to select name, avatar and a number in that order, because columns are read by
// position.
Result<std::vector<BoardRow>> SqlStore::Board(const std::string& sql,
                                              const std::vector<SqlValue>& params) {
    // The lambda limits the lock to the query, so rows are converted without holding up other
    // readers.
    Result<SqlRows> rows = [&] {
        std::lock_guard lock(readerMutex_);
        return reader_->Query(sql, params);
    }();
    if (!rows) return Result<std::vector<BoardRow>>::Fail(rows.error());
    std::vector<BoardRow> board;
    board.reserve(rows->size());
    for (const SqlRow& row : rows.value()) board.push_back({row[0], row[1], ToInt(row[2])});
    return board;
}

// Of two players with 500 the one who got there first ranks higher; id_user settles what is left,
// so that the order is the same on every call. The limit is widened because SqlValue holds no
// plain int.
Result<std::vector<BoardRow>> SqlStore::WorldBoard(const std::string& table, int limit) {
    return Board(
        "SELECT name, avatar, score FROM scores WHERE game_table = $1 "
        "ORDER BY score DESC, score_at, id_user LIMIT $2",
        {table, std::int64_t{limit}});
}

Result<std::vector<BoardRow>> SqlStore::CountryBoard(const std::string& table,
                                                     const std::string& country, int limit) {
    return Board(
        "SELECT name, avatar, score FROM scores WHERE game_table = $1 AND country = $2 "
        "ORDER BY score DESC, score_at, id_user LIMIT $3",
        {table, country, std::int64_t{limit}});
}

// The score field of these rows carries wins. With 10 wins each, 2 losses rank above 5; fails only
// decide whether a player is listed.
Result<std::vector<BoardRow>> SqlStore::MultiplayerBoard(const std::string& table, int limit) {
    return Board(
        "SELECT name, avatar, wins FROM scores WHERE game_table = $1 "
        "AND wins + losses + fails > 0 ORDER BY wins DESC, losses, id_user LIMIT $2",
        {table, std::int64_t{limit}});
}

// A second goal for the same kind and day replaces the record. In deferred mode the lock is held
// through the sync, so batches wait for it.
Status SqlStore::PublishGoal(GoalKind kind, const std::string& day, const std::string& record) {
    std::lock_guard lock(writerMutex_);
    return Durable(
        writer_->Exec("INSERT INTO goals (kind, day, record) VALUES ($1, $2, $3) "
                      "ON CONFLICT (kind, day) DO UPDATE SET record = excluded.record",
                      {KindName(kind), day, record}));
}

// No goal for the day is a success holding nullopt; only a failed query is an error.
Result<std::optional<std::string>> SqlStore::GoalForDay(GoalKind kind, const std::string& day) {
    using R = Result<std::optional<std::string>>;
    std::lock_guard lock(readerMutex_);
    auto rows = reader_->Query("SELECT record FROM goals WHERE kind = $1 AND day = $2",
                               {KindName(kind), day});
    if (!rows) return R::Fail(rows.error());
    if (rows->empty()) return R(std::nullopt);
    return R(rows.value()[0][0]);
}

// The counterpart of Board for users: the statement has to select id, name and score in that
// order.
Result<std::vector<GraphUser>> SqlStore::Users(const std::string& sql,
                                               const std::vector<SqlValue>& params) {
    Result<SqlRows> rows = [&] {
        std::lock_guard lock(readerMutex_);
        return reader_->Query(sql, params);
    }();
    if (!rows) return Result<std::vector<GraphUser>>::Fail(rows.error());
    std::vector<GraphUser> users;
    for (const SqlRow& row : rows.value()) users.push_back({row[0], row[1], ToInt(row[2])});
    return users;
}

Result<std::optional<GraphUser>> SqlStore::UserById(const std::string& id) {
    using R = Result<std::optional<GraphUser>>;
    auto users = Users("SELECT id, name, score FROM graph_users WHERE id = $1", {id});
    if (!users) return R::Fail(users.error());
    if (users->empty()) return R(std::nullopt);
    return R(users.value()[0]);
}

// The expiry test is strict: a token with expires_at 1000 is refused when now is 1000. Both have
// to be in the same unit. The hash is compared as given, and a token whose user row is gone finds
// nobody, because the join drops it.
Result<std::optional<GraphUser>> SqlStore::UserByToken(const std::string& tokenHash,
                                                       std::int64_t now) {
    using R = Result<std::optional<GraphUser>>;
    auto users = Users(
        "SELECT u.id, u.name, u.score FROM graph_tokens t JOIN graph_users u ON u.id = t.user_id "
        "WHERE t.token_hash = $1 AND t.expires_at > $2",
        {tokenHash, now});
    if (!users) return R::Fail(users.error());
    if (users->empty()) return R(std::nullopt);
    return R(users.value()[0]);
}

// The user is listed among the friends but can fall outside the limit like anyone else. Users with
// a negative score are left out.
Result<std::vector<GraphUser>> SqlStore::FriendScores(const std::string& userId, int limit) {
    return Users(
        "SELECT id, name, score FROM graph_users WHERE score >= 0 AND (id = $1 OR id IN "
        "(SELECT user_b FROM graph_friends WHERE user_a = $1)) ORDER BY score DESC, id LIMIT $2",
        {userId, std::int64_t{limit}});
}

// Tests one direction only: a row (a, b) does not answer for (b, a).
Result<bool> SqlStore::AreFriends(const std::string& a, const std::string& b) {
    std::lock_guard lock(readerMutex_);
    auto rows =
        reader_->Query("SELECT 1 FROM graph_friends WHERE user_a = $1 AND user_b = $2", {a, b});
    if (!rows) return Result<bool>::Fail(rows.error());
    return !rows->empty();
}

// Ids are text, so they sort as text: "10" comes before "9".
Result<std::vector<AppRequest>> SqlStore::IncomingRequests(const std::string& userId) {
    using R = Result<std::vector<AppRequest>>;
    std::lock_guard lock(readerMutex_);
    auto rows = reader_->Query(
        "SELECT id, from_user, to_user, message FROM graph_requests WHERE to_user = $1 ORDER BY id",
        {userId});
    if (!rows) return R::Fail(rows.error());
    std::vector<AppRequest> requests;
    for (const SqlRow& row : rows.value()) requests.push_back({row[0], row[1], row[2], row[3]});
    return requests;
}

// Friend ids without a graph_users row are dropped by the join. Names are unique, so the order is
// definite.
Result<std::vector<GraphUser>> SqlStore::Friends(const std::string& userId) {
    return Users(
        "SELECT u.id, u.name, u.score FROM graph_friends f JOIN graph_users u ON u.id = f.user_b "
        "WHERE f.user_a = $1 ORDER BY u.name",
        {userId});
}

}  // namespace velmora::server
