#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/sql_database.h"

namespace velmora::server {

struct GraphUser {
    std::string id;
    std::string name;
    std::int64_t score = -1;  // -1: no score posted yet
};

struct AppRequest {
    std::string id;
    std::string fromUser;
    std::string toUser;
    std::string message;
};

// Storage of the development social graph: users, login tokens (only
// their hashes), scores, app requests and friendships.
class GraphStore {
  public:
    virtual ~GraphStore() = default;

    // The user with that display name, created with newId when there is none.
    virtual protocol::Result<GraphUser> FindOrCreateUser(const std::string& name,
                                                         const std::string& newId) = 0;
    virtual protocol::Result<std::optional<GraphUser>> UserById(const std::string& id) = 0;
    virtual Status StoreToken(const std::string& tokenHash, const std::string& userId,
                              std::int64_t expiresAt) = 0;
    virtual protocol::Result<std::optional<GraphUser>> UserByToken(const std::string& tokenHash,
                                                                   std::int64_t now) = 0;
    virtual Status SetGraphScore(const std::string& userId, std::int64_t score) = 0;
    // The user's and the user's friends' scores, best first.
    virtual protocol::Result<std::vector<GraphUser>> FriendScores(const std::string& userId,
                                                                  int limit) = 0;
    virtual protocol::Result<bool> AreFriends(const std::string& a, const std::string& b) = 0;
    virtual Status AddAppRequest(const AppRequest& request) = 0;
    virtual protocol::Result<std::vector<AppRequest>> IncomingRequests(
        const std::string& userId) = 0;
    // Accepting makes the two users friends; false when no such request
    // addressed to userId exists.
    virtual protocol::Result<bool> AcceptRequest(const std::string& requestId,
                                                 const std::string& userId) = 0;
    virtual protocol::Result<std::vector<GraphUser>> Friends(const std::string& userId) = 0;
};

}  // namespace velmora::server
