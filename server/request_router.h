#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/board_cache.h"
#include "server/goal_service.h"
#include "server/http_types.h"
#include "server/play_files.h"
#include "server/recent_uploads.h"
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
    // A score script: its address (protocol/score_scripts.h) and its handler.
    struct ScoreRoute {
        std::string_view path;
        bool postOnly;
        void (RequestRouter::*handle)(const protocol::FormFields& form, Reply reply);
    };
    static const ScoreRoute kScoreRoutes[6];

    void PostScore(const protocol::FormFields& form, Reply reply);
    void WorldBoard(const protocol::FormFields& form, Reply reply);
    void CountryBoard(const protocol::FormFields& form, Reply reply);
    void MultiplayerBoard(const protocol::FormFields& form, Reply reply);
    void Mission(const protocol::FormFields& form, Reply reply);
    void Challenge(const protocol::FormFields& form, Reply reply);

    enum class Board { world, country, multiplayer };
    HttpResponse BoardReply(Board board, const protocol::FormFields& form);
    HttpResponse GoalReply(GoalKind kind, const protocol::FormFields& form);
    HttpResponse ChangeLink(const protocol::FormFields& query) const;
    bool IsScoreTable(std::string_view table) const;

    const ServerConfig& config_;
    ScoreStore& scores_;
    UploadBatcher& uploads_;
    BoardCache boards_;
    GoalService goals_;
    SocialGraph graph_;
    // Shared with the completions of uploads still in the commit queue.
    std::shared_ptr<RecentUploads> recent_;
    const std::string icon_;
    VideoStore videos_;
    PlayFiles play_;
};

}  // namespace velmora::server
