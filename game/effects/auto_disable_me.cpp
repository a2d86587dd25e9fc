/*
 * Polls on physics steps; an unset image leaves the object active.
 */
#include "game/effects/auto_disable_me.h"

#include "engine/core/scene_object.h"

namespace velmora::game {

void AutoDisableMe::FixedUpdate() {
    if (imageCheck && imageCheck->sprite) gameObject().SetActive(false);
}

}  // namespace velmora::game
