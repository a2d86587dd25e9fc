/*
 * Describes each icon as a test that says whether a point is inside the shape, and paints that
 * test in white as a sprite. Points lie roughly within -1 to 1 on both axes, with y pointing up.
 * Shapes are joined with "or" and cut with "and not", so the grouping of the terms decides what a
 * hole cuts through. Each call for a real icon paints anew, so callers who need the same picture
 * often should keep the sprite.
 */
#include "content/scenes/flow_icons.h"

#include <cmath>
#include <vector>

#include "content/icons/icon_painter.h"

namespace velmora::content::flow {
namespace {

using icons::Bar;
using icons::Box;
using icons::Circle;
using icons::Polygon;
using icons::Shape;

// The returned function is called after this one has ended, so a shape must own whatever it
// captures.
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
                // Eight teeth, one every 0.785 radians, each 0.4 wide. The full turn added keeps
                // the angle positive, since fmod keeps the sign of its input; the 0.2 centres a
                // tooth on angle 0. Angle 0 leaves 0.2 and is a tooth, angle 0.3 leaves 0.5 and is
                // a gap.
                const bool tooth = std::fmod(a + 6.2831853f + 0.2f, 6.2831853f / 8) < 0.4f;
                // Solid out to 0.62, teeth out to 0.9, and a hole inside 0.26.
                return (r <= 0.62f || (tooth && r <= 0.9f)) && r >= 0.26f;
            };
        case Icon::key:
            return [](float x, float y) {
                return (Circle(x, y, -0.45f, 0.2f, 0.4f) && !Circle(x, y, -0.45f, 0.2f, 0.18f)) ||
                       Bar(x, y, {-0.1f, 0.2f}, {0.85f, 0.2f}, 0.11f) ||
                       Box(x, y, 0.45f, -0.25f, 0.6f, 0.2f) || Box(x, y, 0.7f, -0.15f, 0.85f, 0.2f);
            };
        case Icon::padlock:
            return [](float x, float y) {
                const bool shackle =
                    Circle(x, y, 0, 0.25f, 0.48f) && !Circle(x, y, 0, 0.25f, 0.3f) && y >= 0.1f;
                // The legs carry the arch down to -0.1, just below the body's top at -0.05, so no
                // gap shows between them.
                const bool legs =
                    Box(x, y, -0.48f, -0.1f, -0.3f, 0.25f) || Box(x, y, 0.3f, -0.1f, 0.48f, 0.25f);
                const bool keyhole =
                    Circle(x, y, 0, -0.38f, 0.13f) || Box(x, y, -0.05f, -0.68f, 0.05f, -0.4f);
                return shackle || legs || (Box(x, y, -0.7f, -0.9f, 0.7f, -0.05f) && !keyhole);
            };
        case Icon::coin:
            return [](float x, float y) {
                // A groove between radii 0.56 and 0.68 is left clear, which sets the rim apart
                // from the middle.
                return Circle(x, y, 0, 0, 0.85f) &&
                       !(Circle(x, y, 0, 0, 0.68f) && !Circle(x, y, 0, 0, 0.56f));
            };
        case Icon::board:
            return [](float x, float y) {
                return Bar(x, y, {-0.65f, -0.1f}, {0.65f, 0.25f}, 0.26f);
            };
        // The braces give the points a scope of their own, as a later case label may not jump past
        // their initialisation. They are worked out once and copied into the shape, not rebuilt
        // for each point.
        case Icon::star: {
            auto star = icons::StarPoints(0.92f, 0.38f, {0, -0.05f});
            return [star](float x, float y) { return Polygon(x, y, star); };
        }
        case Icon::person:
            return [](float x, float y) {
                // The shoulders are the top of a large circle whose highest point is y = 0.
                // Cutting at -0.02 leaves a gap below the head, which ends at 0.10.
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
                // The curved lines are the band between two ellipses: inside the outer (e at most
                // 1) and outside the inner (ei at least 1). At y = 0.2, x = 0.32 gives 0.76 and
                // 1.59 and is painted, while x = 0.1 gives an ei of 0.22 and stays clear.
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
    // A shape with no points inside, for none or a value without a case.
    return [](float, float) { return false; };
}

}  // namespace

// Returns null for none, so a caller must allow for having no sprite.
engine::SpritePtr IconSprite(Icon icon) {
    // Painted per scene build: a texture belongs to the renderer of its launch.
    return icon == Icon::none ? nullptr : icons::Paint({{ShapeOf(icon), glm::vec4(1.0f)}});
}

}  // namespace velmora::content::flow
