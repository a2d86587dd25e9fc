#pragma once
// The own avatar as it travels to the other player: shrunk to fit
// maxSide × maxSide (the receiver refuses anything larger) and JPEG-encoded.
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace velmora::game::avatar_picture {

// Empty when the texture holds no pixels.
std::vector<std::uint8_t> Encode(const engine::Texture& avatar, int maxSide);

}  // namespace velmora::game::avatar_picture
