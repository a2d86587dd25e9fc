#pragma once

#include <cstdint>
#include <string>

#include "server/store/graph_store.h"
#include "server/store/sql_database.h"

namespace velmora::server::graph_writes {

// Every write of the development graph, as statements for the store's
// writer (UploadBatcher::SubmitWrite): they run inside its transactions, so
// no request thread waits for a commit, and a log-in's check of its secret
// and the user it creates are one step, whatever else arrives at once.

struct LogInRequest {
    std::string name;
    // SHA-256 of the secret the client presented; empty when it sent none.
    std::string presentedSecretHash;
    // Used when the name is new (or has no secret yet).
    std::string newId;
    std::string newSecretHash;
    std::string tokenHash;
    std::int64_t now = 0;
    std::int64_t expiresAt = 0;
    // Older tokens of the user beyond this many are dropped.
    int tokensPerUser = 8;
};

enum class LogInOutcome {
    // A new name (or one from before secrets): the user now holds newSecret.
    secretIssued,
    // The presented secret is the user's.
    accepted,
    // The name is taken and no secret or the wrong one came with it.
    refused,
};

struct LogInResult {
    LogInOutcome outcome = LogInOutcome::refused;
    GraphUser user;
};

// Checks or creates the identity, then stores the token (unless refused) and
// drops expired tokens.
Status LogIn(SqlExecutor& sql, const LogInRequest& request, LogInResult& result);
Status SetScore(SqlExecutor& sql, const std::string& userId, std::int64_t score);
Status AddAppRequest(SqlExecutor& sql, const AppRequest& request);
// Accepting makes the two users friends; found is false when no such
// request addressed to userId exists.
Status AcceptRequest(SqlExecutor& sql, const std::string& requestId, const std::string& userId,
                     bool& found);

}  // namespace velmora::server::graph_writes
