/*
 * Holds the replaceable factory in a function-local static, built on first use with a default that
 * adds the base panel.
 */
#include "game/state/item_timer_panel.h"

#include "engine/core/scene_object.h"

namespace velmora::game {

ItemTimerPanel::Factory& ItemTimerPanel::factory() {
    static Factory make = [](engine::SceneObject& panel) {
        return panel.AddComponent<ItemTimerPanel>();
    };
    return make;
}

}  // namespace velmora::game
