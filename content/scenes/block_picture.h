#pragma once
// Small pictures drawn from block patterns: rows from the top, '#' a block
// in the pattern's colour with a darker edge. The goals' items and the
// shop's goods are drawn this way, so a picture matches its block model.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/sprite.h"

namespace velmora::content {

// A 64 x 64 picture of the pattern, centred, transparent around it.
engine::SpritePtr BlockPicture(const std::vector<const char*>& rows, glm::u8vec4 color);

}  // namespace velmora::content
