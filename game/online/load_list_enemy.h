#pragma once
// The rivals of a run: at every run start, the players the player is about
// to pass, from the country board or from social-network friends, as the
// three parallel lists of Modules that the run's rival marker consumes from
// the back (lowest score first).
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/online/board_request.h"
#include "game/online/facebook_controller.h"
#include "game/state/component_ref.h"

namespace velmora::game {

class LoadListEnemy : public engine::Component {
  public:
    // Found on Modules::facebookController when not set.
    ComponentRef<FacebookController> fbController;
    bool statusPost = false;

    // Once per run (Modules::ResetGame): what an earlier run still waited
    // for is dropped, so its replies cannot fill this run's lists.
    void CallStart();
    void PostScoreWorld();
    void PostScoreFBNew();
    void GetScoreFBNew();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    engine::Routine GetScoreCountry();
    FacebookController* Controller();

    BoardDownload country_;
};

}  // namespace velmora::game
