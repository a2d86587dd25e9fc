// The game scene. The pages of the game join it as they are built; for now
// it holds the main page's root, which shows the track pool with it.
#include "content/scenes/main_page.h"
#include "content/scenes/online_objects.h"
#include "content/scenes/platform_services_builder.h"
#include "content/scenes/race_objects.h"
#include "content/scenes/register_scenes.h"
#include "content/scenes/runner_cast.h"
#include "content/track/track_world.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/flow/check_active_main.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

namespace velmora::content {

void BuildMainGameScene() {
    engine::SceneObject* main = engine::World::CreateObject("ContainMainGame");
    main->AddComponent<game::CheckActiveMain>();
    game::Modules::containMainGame = main;

    // The menu's view of the track: behind and above the runner's lane.
    engine::SceneObject* content = engine::World::CreateObject("CamContent", main);
    engine::SceneObject* camera = engine::World::CreateObject("MainCamera", content);
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 7, -10});
    camera->transform().SetLocalEulerAngles({18, 0, 0});
    camera->AddComponent<engine::Camera>();
    AttachTrackStreamer(camera);
    // The page's first frame resets the track where the last run stopped
    // and places the runner and the chaser.
    game::PageMainGame* page = BuildMainPage(main, camera);
    SetupRunnerCast(*page, camera);
    BuildPlatformServices();
    BuildOnlineObjects();
    BuildRaceObjects(*page, camera);
}

}  // namespace velmora::content
