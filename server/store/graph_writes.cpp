/*
 * Runs the statements behind log-ins, scores and app requests on an executor the caller supplies,
 * without beginning or committing a transaction here. A failed statement ends its function at once
 * and its Status is passed up, so undoing earlier statements is left to the caller's transaction.
 * A refused log-in or an unknown request is not a failure: it returns Ok and is reported through
 * the reference argument, which means something only when the Status is Ok.
 */
#include "server/store/graph_writes.h"

#include <openssl/crypto.h>

namespace velmora::server::graph_writes {
namespace {

// An empty hash matches nothing, so a log-in that sent no secret is never accepted here. The sizes
// must agree first because CRYPTO_memcmp reads a.size() bytes from both.
bool SameHash(const std::string& a, const std::string& b) {
    // Constant time: how far two hashes agree must not show in the reply time.
    return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Text that is no number, or one out of range, gives 0, which differs from the -1 of a user
// without a score.
std::int64_t ToInt(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

Status LogIn(SqlExecutor& sql, const LogInRequest& request, LogInResult& result) {
    // The LEFT JOIN keeps a user who has no secret row, and COALESCE turns that missing hash into
    // an empty string, tested below.
    auto rows = sql.Query(
        "SELECT u.id, u.name, u.score, COALESCE(s.secret_hash, '') FROM graph_users u "
        "LEFT JOIN graph_secrets s ON s.user_id = u.id WHERE u.name = $1",
        {request.name});
    if (!rows) return Failed(rows.error());
    if (rows->empty()) {
        if (Status made = sql.Exec("INSERT INTO graph_users (id, name, score) VALUES ($1, $2, -1)",
                                   {request.newId, request.name});
            !made) {
            return made;
        }
        result.user = {request.newId, request.name, -1};
        result.outcome = LogInOutcome::secretIssued;
    } else {
        const auto& row = rows.value()[0];
        result.user = {row[0], row[1], ToInt(row[2])};
        if (row[3].empty()) {
            // A user from before secrets: the next log-in claims the name.
            result.outcome = LogInOutcome::secretIssued;
        } else if (SameHash(request.presentedSecretHash, row[3])) {
            result.outcome = LogInOutcome::accepted;
        } else {
            result.outcome = LogInOutcome::refused;
            // Returning before the token statements means a refused log-in leaves the tables
            // untouched, while Ok lets other writes in the same transaction commit.
            return Ok();
        }
    }
    if (result.outcome == LogInOutcome::secretIssued) {
        if (Status kept = sql.Exec("INSERT INTO graph_secrets (user_id, secret_hash) "
                                   "VALUES ($1, $2)",
                                   {result.user.id, request.newSecretHash});
            !kept) {
            return kept;
        }
    }
    // A token whose expires_at equals now is already expired and goes too.
    if (Status purged = sql.Exec("DELETE FROM graph_tokens WHERE expires_at <= $1", {request.now});
        !purged) {
        return purged;
    }
    if (Status stored = sql.Exec(
            "INSERT INTO graph_tokens (token_hash, user_id, expires_at) VALUES ($1, $2, $3)",
            {request.tokenHash, result.user.id, request.expiresAt});
        !stored) {
        return stored;
    }
    // A user's tokens stay few however often they log in.
    return sql.Exec(
        "DELETE FROM graph_tokens WHERE user_id = $1 AND token_hash NOT IN "
        "(SELECT token_hash FROM graph_tokens WHERE user_id = $1 "
        "ORDER BY expires_at DESC, token_hash LIMIT $2)",
        {result.user.id, std::int64_t{request.tokensPerUser}});
}

Status SetScore(SqlExecutor& sql, const std::string& userId, std::int64_t score) {
    return sql.Exec("UPDATE graph_users SET score = $1 WHERE id = $2", {score, userId});
}

Status AddAppRequest(SqlExecutor& sql, const AppRequest& request) {
    return sql.Exec(
        "INSERT INTO graph_requests (id, from_user, to_user, message) VALUES ($1, $2, $3, $4)",
        {request.id, request.fromUser, request.toUser, request.message});
}

Status AcceptRequest(SqlExecutor& sql, const std::string& requestId, const std::string& userId,
                     bool& found) {
    // Deleting and reading the sender in one statement lets a request be accepted once: a second
    // attempt finds no row. Matching to_user keeps other users from accepting it.
    auto rows =
        sql.Query("DELETE FROM graph_requests WHERE id = $1 AND to_user = $2 RETURNING from_user",
                  {requestId, userId});
    if (!rows) return Failed(rows.error());
    found = !rows->empty();
    if (!found) return Ok();
    const std::string from = rows.value()[0][0];
    const char* befriend =
        "INSERT INTO graph_friends (user_a, user_b) VALUES ($1, $2) ON CONFLICT DO NOTHING";
    // Friendship is stored as two rows, one in each direction. A pair that already exists is
    // skipped, so accepting a second request between friends still succeeds.
    if (Status s = sql.Exec(befriend, {from, userId}); !s) return s;
    return sql.Exec(befriend, {userId, from});
}

}  // namespace velmora::server::graph_writes
