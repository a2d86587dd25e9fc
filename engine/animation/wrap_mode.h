#pragma once
// How a clip's time maps onto its keys once it runs past either end.
namespace velmora::engine {

enum class WrapMode {
    Default,       // a state: use the clip's own mode; a clip: play once
    Once,          // stop at the end (the last pose stays on the bones)
    Loop,          // start over from the beginning
    PingPong,      // run back and forth
    ClampForever,  // hold the last pose and keep counting as playing
};

// Resolves Default against the clip's own mode (Default on a clip is Once).
WrapMode ResolveWrapMode(WrapMode state, WrapMode clip);

// Time inside [0, length] at which to sample for an unwrapped running time.
float WrapTime(float time, float length, WrapMode mode);

}  // namespace velmora::engine
