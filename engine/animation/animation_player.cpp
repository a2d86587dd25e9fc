/*
 * Enabling installs the system, registers the player and then runs the subclass hook; disabling
 * only unregisters the player.
 */
#include "engine/animation/animation_player.h"

#include "engine/animation/animation_system.h"

namespace velmora::engine {

void AnimationPlayer::OnEnable() {
    AnimationSystem::Install();
    AnimationSystem::Instance().Register(*this);
    OnPlayerEnabled();
}

void AnimationPlayer::OnDisable() { AnimationSystem::Instance().Unregister(*this); }

}  // namespace velmora::engine
