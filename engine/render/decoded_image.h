#pragma once
// What a picture decoder gives back: the picture, or why there is none.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace velmora::engine {

struct DecodedImage {
    std::optional<PixelImage> image;
    std::string error;  // set when image is empty

    // The size check every decoder makes on the header, before any pixel
    // memory is taken: a refusal naming the size, or nothing when allowed.
    static std::optional<DecodedImage> RefuseSize(uint64_t width, uint64_t height, int maxSide) {
        const uint64_t limit = maxSide > 0 ? static_cast<uint64_t>(maxSide) : 0;
        if (width > 0 && height > 0 && width <= limit && height <= limit) return std::nullopt;
        return DecodedImage{std::nullopt, "picture size " + std::to_string(width) + "x" +
                                              std::to_string(height) + " outside the allowed 1.." +
                                              std::to_string(maxSide)};
    }
};

}  // namespace velmora::engine
