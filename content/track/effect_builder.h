#pragma once
// The pooled pickup effects: a sound and a short burst of sparks.
#include <string>

#include "game/state/sound_clip.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

enum class EffectLook { coinPop, coinEaten, itemEaten };

engine::SceneObject* BuildEffect(engine::SceneObject* parent, const std::string& name,
                                 EffectLook look, const game::AudioClipRef& sound);

// A clip of the game's synthesized sounds as the game state holds clips.
game::AudioClipRef GameClip(const std::string& name);

}  // namespace velmora::content
