// The game scene. The pages of the game join it as they are built; for now
// it holds the main page's root, which shows the track pool with it.
#include "content/scenes/register_scenes.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/check_active_main.h"
#include "game/state/modules.h"

namespace velmora::content {

void BuildMainGameScene() {
    engine::SceneObject* main = engine::World::CreateObject("ContainMainGame");
    main->AddComponent<game::CheckActiveMain>();
    game::Modules::containMainGame = main;
}

}  // namespace velmora::content
