/*
 * Rasterises stacks of shape layers into square sprites. The shape functions tell whether a point
 * lies inside them; Paint asks the layers from the top down at 16 points per pixel and averages
 * the hits into colour and alpha.
 */
#include "content/icons/icon_painter.h"

#include <cmath>
#include <cstdint>

#include "engine/render/texture.h"

namespace velmora::content::icons {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis

}  // namespace

bool Circle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
}

bool Box(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Counts the edges a ray towards +x crosses; an odd count means inside, so concave outlines work
// in either winding. The first test rejects level edges, which keeps the divisor from being zero.
// An empty list skips the loop and gives false.
bool Polygon(float x, float y, const std::vector<glm::vec2>& p) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// Measures the distance to the nearest point of the segment; clamping t makes the ends round. a
// and b must differ, or the division is 0 / 0.
bool Bar(float x, float y, glm::vec2 a, glm::vec2 b, float half) {
    const glm::vec2 p{x, y}, ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= half;
}

std::vector<glm::vec2> StarPoints(float outer, float inner, glm::vec2 centre) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, so even points are tips and odd ones notches.
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? inner : outer;
        p.push_back(centre + glm::vec2(r * std::cos(a), r * std::sin(a)));
    }
    return p;
}

engine::SpritePtr Paint(const std::vector<Layer>& layers) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 0);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            glm::vec3 colour(0.0f);
            float cover = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel: the first x is
                    // (0.125 / 64) * 2 - 1, about -0.996. y is flipped because row 0 is the top.
                    const float x = ((px + (sx + 0.5f) / kSamples) / kSize) * 2 - 1;
                    const float y = 1 - ((py + (sy + 0.5f) / kSamples) / kSize) * 2;
                    // The topmost layer under the sample gives its colour.
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
                        if (!layer->shape(x, y)) continue;
                        // Weighting by alpha lets the division by cover below give the mean colour
                        // of the covered part alone.
                        colour += glm::vec3(layer->color) * layer->color.a;
                        cover += layer->color.a;
                        break;
                    }
                }
            uint8_t* out = &rgba[static_cast<size_t>((py * kSize + px) * 4)];
            // White where nothing covers, so a tinted edge never turns dark.
            const glm::vec3 shown = cover > 0 ? colour / cover : glm::vec3(1.0f);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(std::lround(glm::clamp(shown[c], 0.0f, 1.0f) * 255));
            // With 8 of 16 samples opaque this is 127.5, which rounds to 128.
            out[3] = static_cast<uint8_t>(
                std::lround(cover / static_cast<float>(kSamples * kSamples) * 255));
        }
    return engine::Sprite::Whole(std::make_shared<engine::Texture>(kSize, kSize, std::move(rgba)));
}

}  // namespace velmora::content::icons
