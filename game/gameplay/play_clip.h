#pragma once
// Starting a named clip from its beginning at a speed, as the runner, the
// chaser and the menu copies do. A missing component or clip is skipped:
// the result is null and nothing changes.
#include <string>

#include "engine/animation/wrap_mode.h"

namespace velmora::engine {
class Animation;
class AnimationState;
}  // namespace velmora::engine

namespace velmora::game {

engine::AnimationState* PlayClip(engine::Animation* animation, const std::string& clip,
                                 engine::WrapMode wrapMode, float speed);

// base × more + add, lowered to maxSpeed unless that is -1.
float ClipSpeed(float base, float more, float add, float maxSpeed);

}  // namespace velmora::game
