#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/form_fields.h"
#include "server/http_types.h"
#include "server/store/graph_store.h"

namespace velmora::server {

// The development social graph under /graph: a login that issues a bearer
// token for a display name, the player's name and picture, per-game scores,
// app requests, and friends made by accepting app requests. Pictures are
// public (boards download them with plain GETs); everything else needs the
// token, which is stored only as a hash and never logged.
class SocialGraph {
  public:
    SocialGraph(GraphStore& store, std::int64_t tokenSeconds)
        : store_(store), tokenSeconds_(tokenSeconds) {}

    // path is what follows "/graph" ("/me", "/42/picture"...).
    HttpResponse Handle(const HttpRequest& request, std::string_view path,
                        const protocol::FormFields& query);

    static std::string HashToken(std::string_view token);

  private:
    HttpResponse Login(const protocol::FormFields& form);
    HttpResponse Authorised(const HttpRequest& request, const GraphUser& me, std::string_view path,
                            const protocol::FormFields& query, const protocol::FormFields& form);
    HttpResponse Scores(const GraphUser& me, const std::string& ofUser);
    HttpResponse AppScores(const GraphUser& me, const protocol::FormFields& query);
    HttpResponse SendRequests(const GraphUser& me, const protocol::FormFields& form);
    HttpResponse ListRequests(const GraphUser& me);
    HttpResponse AcceptRequest(const GraphUser& me, const std::string& requestId);
    HttpResponse ListFriends(const GraphUser& me);

    GraphStore& store_;
    const std::int64_t tokenSeconds_;
};

}  // namespace velmora::server
