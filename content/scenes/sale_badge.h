#pragma once
// The sale badge of the catalogue: a red star-burst with a white percent
// sign, on the characters and hoverboards that are on sale.
#include <string>

#include "engine/render/sprite.h"

namespace velmora::content {

// The badge for a catalogue code of that kind ("Hero", "Skis"); none when
// the item is not on sale.
engine::SpritePtr SaleBadgeFor(const std::string& kind, const std::string& code);

}  // namespace velmora::content
