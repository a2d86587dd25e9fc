#pragma once
// A flag for each language of the game, in the language table's order (EN,
// RU, FR, DE, ES, PT, SA, JP, KR, CN, VN). Each fills its whole square; the
// image that shows it gives the flag its proportions.
#include <vector>

#include "engine/render/sprite.h"

namespace velmora::content::icons {

std::vector<engine::SpritePtr> LanguageFlags();

}  // namespace velmora::content::icons
