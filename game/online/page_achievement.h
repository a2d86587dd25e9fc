#pragma once
// The leaderboard page's boards: friends (through the social component),
// the player's country, the world and multiplayer races, each with its
// loading panel and tab. The page uploads the score first; boards are asked
// for once an upload of this page succeeded. The run's figures, the
// character and the double-coins offer join this page with the run flow.
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/online/board_request.h"
#include "game/online/facebook_controller.h"
#include "game/online/leaderboard_board.h"
#include "game/state/component_ref.h"

namespace velmora::game {

class PageAchievement : public engine::Component {
  public:
    LeaderboardBoard country;      // loading panel C
    LeaderboardBoard world;        // loading panel B
    LeaderboardBoard multiplayer;  // loading panel D
    engine::Ref<engine::SceneObject> panelFBLogin;
    engine::Ref<engine::SceneObject> panelLoadingA;
    engine::Ref<engine::SceneObject> parentListFriend;
    glm::vec3 pointListFriend{0};
    ComponentRef<FacebookController> fbController;
    bool statusPost = false;

    PageAchievement() { multiplayer.loadingOnNoData = false; }

    void CallStart();
    void PostScoreWorld();
    void PostScoreFacebook();
    void GetScoreFacebook();
    void GetBoardScoreFacebook();
    void ButtonTopFacebookClick();
    void ButtonTopCountryClick();
    void ButtonTopWorldClick();
    void ButtonTopMultiplayerClick();
    // The name comes from the game's log-in dialog.
    void ButtonLoginFacebook(const std::string& name);

    void OnDisable() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    engine::Routine GetBoards();
    FacebookController* Controller();
    void ShowTabs(bool friends, bool countryTab, std::optional<bool> worldTab,
                  std::optional<bool> multiplayerTab);

    BoardDownload countryReply_;
    BoardDownload worldReply_;
    BoardDownload multiplayerReply_;
};

}  // namespace velmora::game
