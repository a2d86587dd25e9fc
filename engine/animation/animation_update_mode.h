#pragma once
// Which clock drives an animation: scaled game time (stops at time scale 0)
// or real time (the pause count-down keeps counting while the game stands).
namespace velmora::engine {

enum class AnimationUpdateMode { Normal, UnscaledTime };

}  // namespace velmora::engine
