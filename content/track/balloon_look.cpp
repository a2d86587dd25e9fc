/*
 * Builds the balloon from plain boxes, cylinders and a sphere, every size and offset multiplied by
 * the one scale, so its proportions hold at any size.
 */
#include "content/track/balloon_look.h"

namespace velmora::content::look {
namespace {

constexpr Rgb kEnvelope{235, 70, 60, 255};
constexpr Rgb kBand{255, 215, 70, 255};
constexpr Rgb kRope{70, 60, 50, 255};
constexpr Rgb kBasket{150, 100, 55, 255};

}  // namespace

std::vector<Part> BalloonParts(float s) {
    std::vector<Part> parts{
        Part{Part::Shape::sphere, glm::vec3(0.9f * s), {0, 2.0f * s, 0}, {}, kEnvelope},
        Cylinder(0.92f * s, 0.22f * s, {0, 2.0f * s, 0}, kBand),
        Cylinder(0.45f * s, 0.5f * s, {0, 1.05f * s, 0}, kEnvelope),
        Box({0.6f * s, 0.4f * s, 0.6f * s}, {0, 0.2f * s, 0}, kBasket),
        Box({0.64f * s, 0.08f * s, 0.64f * s}, {0, 0.42f * s, 0}, kRope)};
    // Four corner ropes, from the basket's top at 0.4 to 1.0.
    for (float x : {-0.27f, 0.27f})
        for (float z : {-0.27f, 0.27f})
            parts.push_back(Box({0.04f * s, 0.6f * s, 0.04f * s}, {x * s, 0.7f * s, z * s}, kRope));
    return parts;
}

}  // namespace velmora::content::look
