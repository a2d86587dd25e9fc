#pragma once
// JPEG bytes from outside into RGBA8 (opaque), through libjpeg-turbo. The
// size is read and checked against maxSide before any pixel memory is
// taken; a truncated picture, a corrupt one and a progressive one with an
// absurd number of scans come back as error messages.
#include <cstdint>
#include <span>

#include "engine/render/decoded_image.h"

namespace velmora::engine {

class JpegDecoder {
  public:
    static DecodedImage Decode(std::span<const uint8_t> bytes, int maxSide);
};

}  // namespace velmora::engine
