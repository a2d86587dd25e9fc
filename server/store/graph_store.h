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

// Reads of the development social graph: users, login tokens (only their
// hashes), scores, app requests and friendships. Its writes run on the
// store's writer (server/store/graph_writes.h).
class GraphStore {
  public:
    virtual ~GraphStore() = default;

    virtual protocol::Result<std::optional<GraphUser>> UserById(const std::string& id) = 0;
    virtual protocol::Result<std::optional<GraphUser>> UserByToken(const std::string& tokenHash,
                                                                   std::int64_t now) = 0;
    // The user's and the user's friends' scores, best first.
    virtual protocol::Result<std::vector<GraphUser>> FriendScores(const std::string& userId,
                                                                  int limit) = 0;
    virtual protocol::Result<bool> AreFriends(const std::string& a, const std::string& b) = 0;
    virtual protocol::Result<std::vector<AppRequest>> IncomingRequests(
        const std::string& userId) = 0;
    virtual protocol::Result<std::vector<GraphUser>> Friends(const std::string& userId) = 0;
};

}  // namespace velmora::server
