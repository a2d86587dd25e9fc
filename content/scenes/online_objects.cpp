#include "content/scenes/online_objects.h"

#include "content/scenes/leaderboard_page.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/online/facebook_controller.h"
#include "game/online/get_country_player.h"
#include "game/online/load_list_enemy.h"
#include "game/state/modules.h"

namespace velmora::content {

void BuildOnlineObjects() {
    engine::World::CreateObject("GetCountryPlayer")->AddComponent<game::GetCountryPlayer>();
    // One for the launch: a later load of the scene finds the first one kept.
    // The rival loader rides on the resources object, which the run reset
    // tells to start over.
    if (engine::SceneObject* resources = game::Modules::listResources.Get();
        resources && !resources->GetComponent<game::LoadListEnemy>())
        resources->AddComponent<game::LoadListEnemy>();
    if (!game::Modules::facebookController)
        UseFriendsBoard(*engine::World::CreateObject("FacebookController")
                             ->AddComponent<game::FacebookController>());
}

}  // namespace velmora::content
