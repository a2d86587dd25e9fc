#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/form_fields.h"
#include "server/address_rate_limiter.h"
#include "server/http_types.h"
#include "server/picture_cache.h"
#include "server/server_config.h"
#include "server/store/graph_store.h"
#include "server/upload_batcher.h"

namespace velmora::server {

// The development social graph under /graph: a login that binds a display
// name to a secret and issues bearer tokens, the player's name and picture,
// per-game scores, app requests, and friends made by accepting app
// requests. Pictures are public (boards download them with plain GETs);
// everything else needs the token. Tokens and secrets are stored only as
// hashes and never logged. Writes go to the store's writer and are answered
// from there once durable; log-ins are rate-limited per client address.
class SocialGraph {
  public:
    using Reply = std::function<void(HttpResponse)>;

    SocialGraph(GraphStore& store, UploadBatcher& writer, const ServerConfig& config);

    // path is what follows "/graph" ("/me", "/42/picture"...); client is the
    // peer's address. reply is called once, perhaps from the writer's thread.
    void Handle(const HttpRequest& request, std::string_view path,
                const protocol::FormFields& query, const std::string& client, Reply reply);

    static std::string HashToken(std::string_view token);

  private:
    void Login(const protocol::FormFields& form, const std::string& client, Reply reply);
    void Authorised(const HttpRequest& request, const GraphUser& me, std::string_view path,
                    const protocol::FormFields& query, const protocol::FormFields& form,
                    Reply reply);
    HttpResponse Picture(const std::string& userId);
    HttpResponse Scores(const GraphUser& me, const std::string& ofUser);
    HttpResponse AppScores(const GraphUser& me, const protocol::FormFields& query);
    void SendRequests(const GraphUser& me, const protocol::FormFields& form, Reply reply);
    HttpResponse ListRequests(const GraphUser& me);
    void AcceptRequest(const GraphUser& me, const std::string& requestId, Reply reply);
    HttpResponse ListFriends(const GraphUser& me);
    // Queues a write; reply gets made(true) once it is durable, made(false) on failure.
    void Write(SqlWrite write, Reply reply, std::function<HttpResponse()> made);

    GraphStore& store_;
    UploadBatcher& writer_;
    const std::int64_t tokenSeconds_;
    AddressRateLimiter logins_;
    PictureCache pictures_;
};

}  // namespace velmora::server
