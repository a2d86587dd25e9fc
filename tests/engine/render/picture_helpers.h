#pragma once
// Looking at rendered pictures: where the pixels of one colour are.
#include <functional>
#include <glm/glm.hpp>

#include "engine/render/pixel_image.h"

namespace velmora::engine::test {

struct ColourSpot {
    int count = 0;
    glm::vec2 center{0.0f};
};

inline ColourSpot FindColour(const PixelImage& image,
                             const std::function<bool(glm::u8vec4)>& match) {
    ColourSpot spot;
    glm::dvec2 sum(0.0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (match(image.At(x, y))) {
                ++spot.count;
                sum += glm::dvec2(x, y);
            }
    if (spot.count) spot.center = glm::vec2(sum / double(spot.count));
    return spot;
}

// Hue tests that survive lighting and fog: the ratio of channels, not their level.
inline bool IsMagenta(glm::u8vec4 c) {
    return c.r > 60 && c.b > 60 && c.g * 3 < c.r && c.g * 3 < c.b;
}
inline bool IsRed(glm::u8vec4 c) { return c.r > 80 && c.g * 3 < c.r && c.b * 3 < c.r; }
inline bool IsGreen(glm::u8vec4 c) { return c.g > 80 && c.r * 3 < c.g && c.b * 3 < c.g; }
inline bool IsBlue(glm::u8vec4 c) { return c.b > 80 && c.r * 3 < c.b && c.g * 3 < c.b; }
inline bool IsYellow(glm::u8vec4 c) {
    return c.r > 80 && c.g > 80 && c.b * 3 < c.r && c.b * 3 < c.g;
}

}  // namespace velmora::engine::test
