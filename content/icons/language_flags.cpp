/*
 * Builds each flag as a stack of layers and has Paint turn the stacks into sprites, in a fixed
 * order. A stack opens with a ground that fills the square, so no pixel stays transparent, and
 * later layers cover earlier ones. Bands and Star serve the flags that share a layout; the others
 * have a function of their own.
 */
#include "content/icons/language_flags.h"

#include <cmath>

#include "content/icons/icon_painter.h"

namespace velmora::content::icons {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{0.82f, 0.10f, 0.16f, 1};
constexpr glm::vec4 kBlue{0.05f, 0.22f, 0.55f, 1};
constexpr glm::vec4 kYellow{1, 0.80f, 0.0f, 1};
constexpr glm::vec4 kGreen{0.0f, 0.42f, 0.22f, 1};
constexpr glm::vec4 kBlack{0.05f, 0.05f, 0.05f, 1};

bool All(float, float) { return true; }

Layer Ground(glm::vec4 color) { return {All, color}; }

// Three bands across (top to bottom) or down (left to right).
std::vector<Layer> Bands(bool across, glm::vec4 a, glm::vec4 b, glm::vec4 c) {
    // The middle band is the ground, so only the outer two need a test. y points up, which makes
    // the first band across the one above 1/3.
    auto first = [across](float x, float y) { return across ? y > 1.0f / 3 : x < -1.0f / 3; };
    auto last = [across](float x, float y) { return across ? y < -1.0f / 3 : x > 1.0f / 3; };
    return {Ground(b), {first, a}, {last, c}};
}

// The points are worked out once and copied into the lambda, which outlives this function. Notches
// lie at 0.4 of the outer radius: 0.6 gives 0.24.
std::vector<Layer> Star(glm::vec4 ground, glm::vec2 centre, float outer) {
    const auto points = StarPoints(outer, outer * 0.4f, centre);
    return {Ground(ground),
            {[points](float x, float y) { return Polygon(x, y, points); }, kYellow}};
}

std::vector<Layer> English() {
    // Both strokes run corner to corner. Drawn wide in white and then narrow in red, they leave a
    // white edge of 0.22 - 0.08 = 0.14 on each side.
    auto diagonals = [](float half) {
        return [half](float x, float y) {
            return Bar(x, y, {-1, -1}, {1, 1}, half) || Bar(x, y, {-1, 1}, {1, -1}, half);
        };
    };
    return {
        Ground(kBlue),
        {diagonals(0.22f), kWhite},
        {diagonals(0.08f), kRed},
        {[](float x, float y) { return std::abs(x) < 0.24f || std::abs(y) < 0.3f; }, kWhite},
        {[](float x, float y) { return std::abs(x) < 0.13f || std::abs(y) < 0.17f; }, kRed},
    };
}

// The green part ends at x = -0.2, which is 0.8 of the 2 units across, or 40 percent. The disc and
// both boxes are centred on that seam, and the white box lies 0.08 inside the red one on every
// side.
std::vector<Layer> Portuguese() {
    return {
        Ground(kRed),
        {[](float x, float) { return x < -0.2f; }, kGreen},
        {[](float x, float y) { return Circle(x, y, -0.2f, 0, 0.36f); }, kYellow},
        {[](float x, float y) { return Box(x, y, -0.36f, -0.2f, -0.04f, 0.18f); }, kRed},
        {[](float x, float y) { return Box(x, y, -0.28f, -0.12f, -0.12f, 0.1f); }, kWhite},
    };
}

std::vector<Layer> Arabic() {
    return {
        Ground(kGreen),
        // The inscription, as strokes, above the sword.
        {[](float x, float y) {
             // Five equal hooks, 0.28 apart, with cx running from -0.56 to 0.56. Each is a level
             // stroke with an upright at its right end.
             for (int i = 0; i < 5; ++i) {
                 const float cx = -0.56f + 0.28f * static_cast<float>(i);
                 if (Bar(x, y, {cx - 0.1f, 0.18f}, {cx + 0.08f, 0.18f}, 0.045f) ||
                     Bar(x, y, {cx + 0.08f, 0.18f}, {cx + 0.08f, 0.44f}, 0.045f))
                     return true;
             }
             return false;
         },
         kWhite},
        {[](float x, float y) {
             // A long level stroke, crossed near its right end by a short upright.
             return Bar(x, y, {-0.6f, -0.36f}, {0.52f, -0.36f}, 0.05f) ||
                    Bar(x, y, {0.44f, -0.48f}, {0.44f, -0.24f}, 0.04f);
         },
         kWhite},
    };
}

std::vector<Layer> Japanese() {
    return {Ground(kWhite), {[](float x, float y) { return Circle(x, y, 0, 0, 0.5f); }, kRed}};
}

std::vector<Layer> Korean() {
    auto trigrams = [](float x, float y) {
        const glm::vec2 corners[] = {
            {-0.7f, 0.62f}, {0.7f, 0.62f}, {-0.7f, -0.62f}, {0.7f, -0.62f}};
        for (glm::vec2 c : corners) {
            // Three bars across the diagonal that runs through the corner.
            const glm::vec2 along = glm::normalize(c), across{-along.y, along.x};
            // The bars lie 0.12 apart and are 0.07 thick, which leaves gaps of 0.05 between them.
            for (int i = -1; i <= 1; ++i) {
                const glm::vec2 mid = c + along * (0.12f * static_cast<float>(i));
                if (Bar(x, y, mid - across * 0.16f, mid + across * 0.16f, 0.035f)) return true;
            }
        }
        return false;
    };
    // The order of the tests draws the wavy border. The left small circle is red even below the
    // middle, the right one is left out even above it, and elsewhere the upper half is red. So
    // (-0.21, -0.1) is red, while (0.21, 0.1) shows the blue disc beneath.
    auto red = [](float x, float y) {
        if (!Circle(x, y, 0, 0, 0.42f)) return false;
        if (Circle(x, y, -0.21f, 0, 0.21f)) return true;
        if (Circle(x, y, 0.21f, 0, 0.21f)) return false;
        return y > 0;
    };
    return {
        Ground(kWhite),
        {[](float x, float y) { return Circle(x, y, 0, 0, 0.42f); }, kBlue},
        {red, kRed},
        {trigrams, kBlack},
    };
}

std::vector<Layer> Chinese() {
    // Star supplies the ground and the large star; the small ones go on top of the same stack.
    std::vector<Layer> layers = Star(kRed, {-0.55f, 0.45f}, 0.32f);
    for (glm::vec2 c : {glm::vec2(-0.12f, 0.78f), glm::vec2(0.04f, 0.56f), glm::vec2(0.04f, 0.26f),
                        glm::vec2(-0.12f, 0.04f)}) {
        const auto points = StarPoints(0.11f, 0.045f, c);
        layers.push_back({[points](float x, float y) { return Polygon(x, y, points); }, kYellow});
    }
    return layers;
}

}  // namespace

// A sprite carries no language, so its place in the list is all that ties it to one. Every call
// paints new textures.
std::vector<engine::SpritePtr> LanguageFlags() {
    return {
        Paint(English()),
        Paint(Bands(true, kWhite, kBlue, kRed)),
        Paint(Bands(false, kBlue, kWhite, kRed)),
        Paint(Bands(true, kBlack, kRed, kYellow)),
        Paint({Ground(kYellow), {[](float, float y) { return std::abs(y) > 0.5f; }, kRed}}),
        Paint(Portuguese()),
        Paint(Arabic()),
        Paint(Japanese()),
        Paint(Korean()),
        Paint(Chinese()),
        Paint(Star(kRed, {0, -0.04f}, 0.6f)),
    };
}

}  // namespace velmora::content::icons
