/*
 * Creates a parentless object with the country component and keeps no pointer to it.
 */
#include "content/scenes/country_detection_object.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/online/get_country_player.h"

namespace velmora::content {

void BuildCountryDetection() {
    engine::World::CreateObject("GetCountryPlayer")->AddComponent<game::GetCountryPlayer>();
}

}  // namespace velmora::content
