#pragma once
// A rival's downloaded picture as the marker shows it: the lower-left corner
// of at most 128 x 128 pixels, pivot at that corner.
#include <cstdint>
#include <span>

#include "game/state/modules_types.h"

namespace velmora::game {

class RivalPicture {
  public:
    static constexpr int kMaxSide = 128;
    // Pictures from outside larger than this are refused before decoding.
    static constexpr int kMaxDecodedSide = 2048;

    // None when the bytes are no picture.
    static Picture FromBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace velmora::game
