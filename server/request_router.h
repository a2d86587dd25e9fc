#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/board_cache.h"
#include "server/goal_service.h"
#include "server/http_types.h"
#include "server/server_config.h"
#include "server/social_graph.h"
#include "server/upload_batcher.h"
#include "server/video_store.h"

namespace velmora::server {

// Maps every HTTP address the game uses to its handler. Handlers answer
// through reply, which an upload calls from the commit thread once its row
// is durable.
class RequestRouter {
  public:
    using Reply = std::function<void(HttpResponse)>;

    RequestRouter(const ServerConfig& config, ScoreStore& scores, GraphStore& graph,
                  UploadBatcher& uploads);

    // client: the peer's address, for limits per address.
    void Handle(const HttpRequest& request, const std::string& client, Reply reply);

  private:
    enum class Board { world, country, multiplayer };
    HttpResponse BoardReply(Board board, const protocol::FormFields& form);
    void PostScore(const protocol::FormFields& form, Reply reply);
    HttpResponse GoalReply(GoalKind kind, const protocol::FormFields& form);
    HttpResponse ChangeLink(const protocol::FormFields& query) const;
    bool IsScoreTable(std::string_view table) const;

    const ServerConfig& config_;
    ScoreStore& scores_;
    UploadBatcher& uploads_;
    BoardCache boards_;
    GoalService goals_;
    SocialGraph graph_;
    const std::string icon_;
    VideoStore videos_;
};

}  // namespace velmora::server
