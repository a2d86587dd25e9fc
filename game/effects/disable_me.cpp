/*
 * CallMethod maps the name DisableObjects to switching the object off, and returns false for any
 * other name.
 */
#include "game/effects/disable_me.h"

#include "engine/core/scene_object.h"

namespace velmora::game {

void DisableMe::DisableObjects() { gameObject().SetActive(false); }

bool DisableMe::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "DisableObjects") return DisableObjects(), true;
    return false;
}

}  // namespace velmora::game
