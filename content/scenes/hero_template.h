#pragma once
// The runner as a template: a body that only ever moves sideways and up,
// its volume on "Collider" (rolls squash it), a probe point at the waist,
// and the figure on "Model" with every clip of the library. Sizes are the
// track's: 2.6 units standing (a high bar's gap is 2.4), 1.3 rolled.
#include <string>
#include <vector>

#include "content/characters/character_catalogue.h"
#include "engine/core/object_template.h"

namespace velmora::content {

inline constexpr float kHeroHeight = 2.6f;

// The template of one catalogue character, named "Hero<id>".
engine::ObjectTemplate HeroTemplate(const CharacterEntry& entry);
// All seven, in catalogue order.
std::vector<engine::ObjectTemplate> HeroTemplates();

}  // namespace velmora::content
