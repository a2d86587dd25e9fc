#include "content/scenes/flow_icons.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/texture.h"

namespace velmora::content::flow {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis, for smooth edges

using Shape = std::function<bool(float x, float y)>;  // x right, y up, both -1..1

bool Circle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool Box(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool Polygon(float x, float y, const std::vector<glm::vec2>& p) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}
bool Bar(float x, float y, glm::vec2 a, glm::vec2 b, float half) {
    const glm::vec2 p{x, y}, ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= half;
}

std::vector<glm::vec2> Star() {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 ? 0.38f : 0.92f;
        p.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
    }
    return p;
}

Shape ShapeOf(Icon icon) {
    switch (icon) {
        case Icon::pause:
            return [](float x, float y) {
                return Box(x, y, -0.55f, -0.7f, -0.15f, 0.7f) ||
                       Box(x, y, 0.15f, -0.7f, 0.55f, 0.7f);
            };
        case Icon::play:
            return [](float x, float y) {
                return Polygon(x, y, {{-0.5f, -0.75f}, {0.75f, 0}, {-0.5f, 0.75f}});
            };
        case Icon::home:
            return [](float x, float y) {
                return Polygon(x, y, {{-0.9f, 0.05f}, {0, 0.85f}, {0.9f, 0.05f}}) ||
                       (Box(x, y, -0.6f, -0.8f, 0.6f, 0.1f) &&
                        !Box(x, y, -0.18f, -0.8f, 0.18f, -0.25f));
            };
        case Icon::gear:
            return [](float x, float y) {
                const float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
                const bool tooth = std::fmod(a + 6.2831853f + 0.2f, 6.2831853f / 8) < 0.4f;
                return (r <= 0.62f || (tooth && r <= 0.9f)) && r >= 0.26f;
            };
        case Icon::key:
            return [](float x, float y) {
                return (Circle(x, y, -0.45f, 0.2f, 0.4f) && !Circle(x, y, -0.45f, 0.2f, 0.18f)) ||
                       Bar(x, y, {-0.1f, 0.2f}, {0.85f, 0.2f}, 0.11f) ||
                       Box(x, y, 0.45f, -0.25f, 0.6f, 0.2f) || Box(x, y, 0.7f, -0.15f, 0.85f, 0.2f);
            };
        case Icon::coin:
            return [](float x, float y) {
                return Circle(x, y, 0, 0, 0.85f) &&
                       !(Circle(x, y, 0, 0, 0.68f) && !Circle(x, y, 0, 0, 0.56f));
            };
        case Icon::board:
            return [](float x, float y) {
                return Bar(x, y, {-0.65f, -0.1f}, {0.65f, 0.25f}, 0.26f);
            };
        case Icon::star: {
            auto star = Star();
            return [star](float x, float y) { return Polygon(x, y, star); };
        }
        case Icon::person:
            return [](float x, float y) {
                return Circle(x, y, 0, 0.42f, 0.32f) ||
                       (Circle(x, y, 0, -0.75f, 0.75f) && y <= -0.02f && y >= -0.9f);
            };
        case Icon::cart:
            return [](float x, float y) {
                return Polygon(x, y,
                               {{-0.7f, 0.5f}, {0.85f, 0.5f}, {0.65f, -0.25f}, {-0.5f, -0.25f}}) ||
                       Bar(x, y, {-0.95f, 0.75f}, {-0.7f, 0.5f}, 0.08f) ||
                       Circle(x, y, -0.35f, -0.6f, 0.16f) || Circle(x, y, 0.5f, -0.6f, 0.16f);
            };
        case Icon::globe:
            return [](float x, float y) {
                const bool ring = Circle(x, y, 0, 0, 0.88f) && !Circle(x, y, 0, 0, 0.74f);
                const float e = x * x / (0.38f * 0.38f) + y * y / (0.85f * 0.85f);
                const float ei = x * x / (0.26f * 0.26f) + y * y / (0.74f * 0.74f);
                return ring || (e <= 1 && ei >= 1) ||
                       (Circle(x, y, 0, 0, 0.8f) && std::abs(y) < 0.07f);
            };
        case Icon::flag:
            return [](float x, float y) {
                return Box(x, y, -0.75f, -0.9f, -0.6f, 0.85f) ||
                       Box(x, y, -0.6f, 0.05f, 0.8f, 0.85f);
            };
        case Icon::close:
            return [](float x, float y) {
                return Bar(x, y, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f) ||
                       Bar(x, y, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f);
            };
        case Icon::bolt:
            return [](float x, float y) {
                return Polygon(x, y,
                               {{0.2f, 0.95f},
                                {-0.55f, -0.1f},
                                {-0.05f, -0.1f},
                                {-0.25f, -0.95f},
                                {0.55f, 0.15f},
                                {0.05f, 0.15f}});
            };
        case Icon::arrow:
            return [](float x, float y) {
                return Polygon(x, y,
                               {{-0.9f, 0},
                                {-0.1f, 0.7f},
                                {-0.1f, 0.25f},
                                {0.85f, 0.25f},
                                {0.85f, -0.25f},
                                {-0.1f, -0.25f},
                                {-0.1f, -0.7f}});
            };
        case Icon::disc:
            return [](float x, float y) { return Circle(x, y, 0, 0, 0.97f); };
        case Icon::none:
            break;
    }
    return [](float, float) { return false; };
}

engine::SpritePtr Paint(Icon icon) {
    const Shape shape = ShapeOf(icon);
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 255);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = ((px + (sx + 0.5f) / kSamples) / kSize) * 2 - 1;
                    const float y = 1 - ((py + (sy + 0.5f) / kSamples) / kSize) * 2;
                    hits += shape(x, y) ? 1 : 0;
                }
            rgba[static_cast<size_t>((py * kSize + px) * 4 + 3)] =
                static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    return engine::Sprite::Whole(std::make_shared<engine::Texture>(kSize, kSize, std::move(rgba)));
}

}  // namespace

engine::SpritePtr IconSprite(Icon icon) {
    // Painted per scene build: a texture belongs to the renderer of its launch.
    return icon == Icon::none ? nullptr : Paint(icon);
}

}  // namespace velmora::content::flow
