#include "content/scenes/runner_cast.h"

#include "content/scenes/chaser_template.h"
#include "content/scenes/police_car_template.h"
#include "content/scenes/worn_items.h"
#include "engine/core/scene_object.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/progression/goal_progress.h"

namespace velmora::content {

void SetupRunnerCast(game::PageMainGame& page, engine::SceneObject* camera) {
    page.enemyLeft = ChaserTemplate();
    page.pointStartEnemyLeft = {-2.2f, 0, -1.2f};
    // Parked in the left lane beside the chaser, who waits at the runner's left.
    page.policeCar = PoliceCarTemplate();
    page.pointPoliceCar = {-4.2f, 0, 4};
    SetUpWornItems();
    // A runner off the play area has no save-me offer: the run ends there.
    game::HeroController::handleGameOver = [] { game::RunEnd::HandleGameOver(); };
    // Goal pickups count towards the accepted mission or challenge, which
    // pays its reward the moment it is complete.
    game::HeroController::countMissionItem = [] { game::GoalProgress::CountMissionItem(); };
    game::HeroController::collectChallengeLetter = [](const std::string& letter, int position) {
        game::GoalProgress::CollectChallengeLetter(letter, position);
    };

    // The run pose is the menu pose: the camera eases along from there.
    auto* follow = camera->AddComponent<game::CameraController>();
    follow->originPoint = camera->transform().position();
    follow->originAngle = camera->transform().eulerAngles();
    follow->timeFollow = 0.2f;
}

}  // namespace velmora::content
