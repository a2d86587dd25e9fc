/*
 * Looks an item up in a short sale list and paints its badge in code. SaleBadgeFor calls Paint
 * only on a match, and Paint tests each pixel against two shapes: the burst sets the alpha and the
 * percent sign the colour. Nothing is cached, so every matching call makes a new texture.
 */
#include "content/scenes/sale_badge.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace velmora::content {
namespace {

constexpr int kSize = 96;
constexpr int kSamples = 3;  // per axis, for smooth edges
constexpr float kPi = 3.14159265f;

// What is on sale, by kind and code.
struct OnSale {
    const char* kind;
    const char* code;
};
constexpr OnSale kOnSale[] = {{"Hero", "003"}, {"Hero", "006"}, {"Skis", "004"}, {"Skis", "009"}};

// A 14-point burst: the radius swings between the points and the notches.
bool Burst(float x, float y) {
    // The radius limit runs from 0.64 to 0.96, which keeps the points inside the -1 to 1 square.
    const float a = std::atan2(y, x);
    const float r = std::sqrt(x * x + y * y);
    return r <= 0.80f + 0.16f * std::cos(14 * a);
}

bool Ring(float x, float y, float cx, float cy) {
    const float d = std::hypot(x - cx, y - cy);
    return d <= 0.17f && d >= 0.08f;
}

// A percent sign: two rings and a slash between them.
bool Percent(float x, float y) {
    // Turns the axes by 45 degrees; 0.7071 is 1/√2, so lengths stay true.
    const float along = (x + y) * 0.7071f, across = (x - y) * 0.7071f;
    const bool slash = std::abs(across) <= 0.07f && std::abs(along) <= 0.5f;
    return slash || Ring(x, y, -0.24f, 0.24f) || Ring(x, y, 0.24f, -0.24f);
}

engine::SpritePtr Paint() {
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    std::vector<uint8_t>& px = texture->pixels();
    for (int py = 0; py < kSize; ++py)
        for (int pxl = 0; pxl < kSize; ++pxl) {
            int burst = 0, mark = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Sample centres mapped to -1..1; y is flipped because row 0 is the top.
                    const float x = ((pxl + (sx + 0.5f) / kSamples) / kSize) * 2 - 1;
                    const float y = 1 - ((py + (sy + 0.5f) / kSamples) / kSize) * 2;
                    if (Burst(x, y)) ++burst;
                    if (Percent(x, y)) ++mark;
                }
            // n is a float, so the divisions keep their fractions. With 5 of 9 samples in the
            // burst, alpha is 255 * 5 / 9, cut to 141.
            const float n = kSamples * kSamples, white = mark / n;
            uint8_t* p = &px[(py * kSize + pxl) * 4];
            p[0] = static_cast<uint8_t>(230 + 25 * white);
            p[1] = static_cast<uint8_t>(40 + 215 * white);
            p[2] = static_cast<uint8_t>(50 + 205 * white);
            p[3] = static_cast<uint8_t>(255 * burst / n);
        }
    texture->MarkDirty();
    return engine::Sprite::Whole(texture);
}

}  // namespace

engine::SpritePtr SaleBadgeFor(const std::string& kind, const std::string& code) {
    for (const OnSale& sale : kOnSale)
        if (kind == sale.kind && code == sale.code) return Paint();
    return nullptr;
}

}  // namespace velmora::content
