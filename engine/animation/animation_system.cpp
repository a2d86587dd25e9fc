/*
 * Steps the registered players once a frame from a single shared instance. Unregister just clears
 * a flag; the entry is dropped at the end of AfterUpdate, so the list does not shrink while it is
 * walked. The flags inSystem_ and listed_ are separate so that a player switched off and on again
 * before that clean-up keeps its one entry.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_player.h"
#include "engine/core/frame_loop.h"
#include "engine/core/time.h"

namespace velmora::engine {

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Install() {
    // FrameLoop keeps no "has" query; removing first keeps one entry.
    FrameLoop::RemoveSystem(&Instance());
    FrameLoop::AddSystem(&Instance(), FramePhase::animation);
}

void AnimationSystem::Register(AnimationPlayer& player) {
    player.inSystem_ = true;
    if (player.listed_) return;
    player.listed_ = true;
    players_.emplace_back(&player);
}

void AnimationSystem::Unregister(AnimationPlayer& player) { player.inSystem_ = false; }

size_t AnimationSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](auto& p) {
        return p && p->inSystem_ && p->isActiveAndEnabled();
    }));
}

void AnimationSystem::AfterUpdate(float deltaTime) {
    const float unscaled = Time::unscaledDeltaTime;
    // Index loop over the entries present now: events may enable players
    // (appended, evaluated next frame) or disable them (skipped).
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i) {
        AnimationPlayer* p = players_[i].Get();
        // Checked just before each step, because an event of an earlier player may have disabled
        // or destroyed this one.
        if (!p || !p->inSystem_ || !p->isActiveAndEnabled()) continue;
        p->Advance(p->updateMode == AnimationUpdateMode::UnscaledTime ? unscaled : deltaTime);
    }
    std::erase_if(players_, [](const Ref<AnimationPlayer>& ref) {
        AnimationPlayer* p = ref.Get();
        if (p && p->inSystem_) return false;
        // Without this reset, Register would take the player for listed when it is enabled again
        // and never add it back.
        if (p) p->listed_ = false;
        return true;
    });
}

}  // namespace velmora::engine
