#pragma once
// PNG bytes from outside into RGBA8, through libpng. The size is read and
// checked against maxSide before any pixel memory is taken; every failure
// (truncated, corrupt, too large) comes back as an error message.
#include <cstdint>
#include <span>

#include "engine/render/decoded_image.h"

namespace velmora::engine {

class PngDecoder {
  public:
    static DecodedImage Decode(std::span<const uint8_t> bytes, int maxSide);
};

}  // namespace velmora::engine
