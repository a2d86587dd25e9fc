#pragma once
// The pooled pickup effects: a sound and a short burst of sparks.
#include <string>

#include "engine/audio/audio_clip.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

enum class EffectLook { coinPop, coinEaten, itemEaten };

engine::SceneObject* BuildEffect(engine::SceneObject* parent, const std::string& name,
                                 EffectLook look, const engine::AudioClipPtr& sound);

}  // namespace velmora::content
