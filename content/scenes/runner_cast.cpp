#include "content/scenes/runner_cast.h"

#include "content/scenes/chaser_template.h"
#include "engine/core/scene_object.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/hero_controller.h"

namespace velmora::content {

void SetupRunnerCast(game::PageMainGame& page, engine::SceneObject* camera) {
    page.enemyLeft = ChaserTemplate();
    page.pointStartEnemyLeft = {0, 0, -3.2f};
    // A runner off the play area has no save-me offer: the run ends there.
    game::HeroController::handleGameOver = [] { game::RunEnd::HandleGameOver(); };

    // The run pose is the menu pose: the camera eases along from there.
    auto* follow = camera->AddComponent<game::CameraController>();
    follow->originPoint = camera->transform().position();
    follow->originAngle = camera->transform().eulerAngles();
    follow->timeFollow = 0.2f;
}

}  // namespace velmora::content
