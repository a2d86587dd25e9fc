/*
 * Rewinds and sets up a clip's state before playing it, and works out a capped speed for such
 * clips.
 */
#include "game/gameplay/play_clip.h"

#include "engine/animation/animation.h"

namespace velmora::game {

engine::AnimationState* PlayClip(engine::Animation* animation, const std::string& clip,
                                 engine::WrapMode wrapMode, float speed) {
    if (!animation || clip.empty()) return nullptr;
    engine::AnimationState* state = animation->GetState(clip);
    if (!state) return nullptr;
    state->speed = speed;
    state->time = 0;
    state->wrapMode = wrapMode;
    animation->Play(clip);
    return state;
}

float ClipSpeed(float base, float more, float add, float maxSpeed) {
    // Base 1, more 1.5 and add 0.2 give 1.7; a maxSpeed of 1.6 lowers that, one of 2 does not.
    const float speed = base * more + add;
    return maxSpeed != -1 && maxSpeed < speed ? maxSpeed : speed;
}

}  // namespace velmora::game
