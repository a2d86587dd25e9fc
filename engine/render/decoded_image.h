#pragma once
// What a picture decoder gives back: the picture, or why there is none.
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace velmora::engine {

struct DecodedImage {
    std::optional<PixelImage> image;
    std::string error;  // set when image is empty
};

}  // namespace velmora::engine
