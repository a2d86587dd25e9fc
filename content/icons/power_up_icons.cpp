/*
 * Draws the power-up pictures and a placeholder avatar as layer stacks. One function per item
 * lists its shapes from back to front; PowerUpSprite picks the stack for an item and paints it,
 * and TimerPanelSprites calls that for a fixed row of items. Nothing is cached, so every call
 * paints anew. Where no layer reaches, the picture stays transparent, which gives each icon its
 * own outline.
 */
#include "content/icons/power_up_icons.h"

#include <cmath>

#include "content/icons/icon_painter.h"

namespace velmora::content::icons {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInk{0.16f, 0.12f, 0.20f, 1};
constexpr glm::vec4 kOrange{1, 0.55f, 0.15f, 1};
constexpr glm::vec4 kYellow{1, 0.86f, 0.25f, 1};
constexpr glm::vec4 kGold{1, 0.74f, 0.12f, 1};
constexpr glm::vec4 kRed{0.92f, 0.20f, 0.22f, 1};
constexpr glm::vec4 kBlue{0.22f, 0.56f, 1, 1};
constexpr glm::vec4 kCyan{0.35f, 0.95f, 1, 1};
constexpr glm::vec4 kSteel{0.70f, 0.77f, 0.86f, 1};
constexpr glm::vec4 kPurple{0.58f, 0.32f, 0.95f, 1};

std::vector<Layer> Hoverboard() {
    // The ends are opposite points, so scaling both by 0.8 shortens the stripe evenly about the
    // centre and keeps it on the board's slope. The two glows follow the slope too, each about 0.5
    // below the board's middle line.
    const glm::vec2 a{-0.78f, -0.22f}, b{0.78f, 0.22f};
    return {
        {[](float x, float y) { return Ellipse(x, y, -0.42f, -0.62f, 0.26f, 0.1f); }, kCyan},
        {[](float x, float y) { return Ellipse(x, y, 0.42f, -0.38f, 0.26f, 0.1f); }, kCyan},
        {[a, b](float x, float y) { return Bar(x, y, a, b, 0.26f); }, kOrange},
        {[a, b](float x, float y) { return Bar(x, y, a * 0.8f, b * 0.8f, 0.07f); }, kYellow},
    };
}

std::vector<Layer> Sneaker() {
    return {
        {[](float x, float y) {
             return Polygon(x, y,
                            {{-0.82f, -0.42f},
                             {-0.82f, 0.42f},
                             {-0.34f, 0.48f},
                             {-0.12f, 0.08f},
                             {0.52f, -0.04f},
                             {0.86f, -0.26f},
                             {0.86f, -0.42f}});
         },
         kBlue},
        {[](float x, float y) {
             // The sole reaches up to -0.52 + 0.12 = -0.40, just over the upper's lower edge at
             // -0.42, so no gap shows between them. Its round ends stay inside the square, at
             // -0.96 and 0.98.
             return Bar(x, y, {-0.84f, -0.52f}, {0.86f, -0.52f}, 0.12f);
         },
         kWhite},
        {[](float x, float y) {
             return Bar(x, y, {-0.30f, 0.22f}, {-0.06f, 0.02f}, 0.045f) ||
                    Bar(x, y, {-0.06f, 0.28f}, {0.16f, 0.0f}, 0.045f);
         },
         kWhite},
        // The speed wing at the heel.
        {[](float x, float y) {
             return Polygon(x, y, {{-0.82f, 0.30f}, {-0.98f, 0.62f}, {-0.50f, 0.44f}}) ||
                    Polygon(x, y, {{-0.82f, 0.10f}, {-1.0f, 0.32f}, {-0.62f, 0.22f}});
         },
         kYellow},
    };
}

std::vector<Layer> Magnet() {
    // The upper half of a ring. Its radii, 0.36 and 0.78, are also the inner and outer sides of
    // the legs, so the bend runs straight into them.
    auto arch = [](float x, float y) {
        return y >= 0.05f && Circle(x, y, 0, 0.05f, 0.78f) && !Circle(x, y, 0, 0.05f, 0.36f);
    };
    // The legs rise to 0.06, slightly past the arch's cut at 0.05, so the two red parts overlap
    // instead of leaving a seam.
    auto legs = [](float x, float y) {
        return Box(x, y, -0.78f, -0.52f, -0.36f, 0.06f) || Box(x, y, 0.36f, -0.52f, 0.78f, 0.06f);
    };
    auto tips = [](float x, float y) {
        return Box(x, y, -0.78f, -0.86f, -0.36f, -0.52f) || Box(x, y, 0.36f, -0.86f, 0.78f, -0.52f);
    };
    return {{arch, kRed}, {legs, kRed}, {tips, kSteel}};
}

std::vector<Layer> Jetpack() {
    auto flames = [](float x, float y) {
        return Polygon(x, y, {{-0.58f, -0.42f}, {-0.12f, -0.42f}, {-0.35f, -0.98f}}) ||
               Polygon(x, y, {{0.12f, -0.42f}, {0.58f, -0.42f}, {0.35f, -0.98f}});
    };
    auto cores = [](float x, float y) {
        return Polygon(x, y, {{-0.47f, -0.42f}, {-0.23f, -0.42f}, {-0.35f, -0.72f}}) ||
               Polygon(x, y, {{0.23f, -0.42f}, {0.47f, -0.42f}, {0.35f, -0.72f}});
    };
    auto tanks = [](float x, float y) {
        return Bar(x, y, {-0.35f, -0.22f}, {-0.35f, 0.58f}, 0.24f) ||
               Bar(x, y, {0.35f, -0.22f}, {0.35f, 0.58f}, 0.24f);
    };
    auto band = [](float x, float y) { return Box(x, y, -0.42f, 0.06f, 0.42f, 0.26f); };
    // Painted last, the nozzles cover -0.50 to -0.36 and so hide both the flat tops of the flames
    // at -0.42 and the round bottoms of the tanks, which end at -0.46.
    auto nozzles = [](float x, float y) {
        return Box(x, y, -0.50f, -0.50f, -0.20f, -0.36f) || Box(x, y, 0.20f, -0.50f, 0.50f, -0.36f);
    };
    return {{flames, kOrange}, {cores, kYellow}, {tanks, kSteel}, {band, kRed}, {nozzles, kInk}};
}

std::vector<Layer> Multiplier() {
    // The cross and the digit only just fit the yellow disc of radius 0.78: the cross's lower left
    // end lies 0.69 from the centre, plus its half width of 0.09.
    auto cross = [](float x, float y) {
        return Bar(x, y, {-0.62f, -0.30f}, {-0.16f, 0.22f}, 0.09f) ||
               Bar(x, y, {-0.62f, 0.22f}, {-0.16f, -0.30f}, 0.09f);
    };
    auto two = [](float x, float y) {
        const float dx = x - 0.32f, dy = y - 0.16f;
        // The digit's top is a piece of a ring around (0.32, 0.16), from about -43 to 166 degrees.
        // That range does not cross the jump of atan2 at 180 degrees, so two plain comparisons are
        // enough.
        const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        const bool hook = r >= 0.15f && r <= 0.31f && a >= -0.75f && a <= 2.9f;
        // The slanted stroke starts where the hook ends, near (0.49, 0.00). Its thickness, 2 *
        // 0.08, equals the ring's, 0.31 - 0.15, so the joint looks continuous.
        return hook || Bar(x, y, {0.47f, 0.02f}, {0.06f, -0.38f}, 0.08f) ||
               Bar(x, y, {0.06f, -0.38f}, {0.58f, -0.38f}, 0.08f);
    };
    return {
        {[](float x, float y) { return Circle(x, y, 0, 0, 0.94f); }, kGold},
        {[](float x, float y) { return Circle(x, y, 0, 0, 0.78f); }, kYellow},
        {[cross, two](float x, float y) { return cross(x, y) || two(x, y); }, kInk},
    };
}

std::vector<Layer> Hoverbike() {
    return {
        {[](float x, float y) {
             // The glows reach up to -0.41 and the body down to -0.32, which leaves a clear gap
             // under the floating bike.
             return Ellipse(x, y, -0.52f, -0.52f, 0.32f, 0.11f) ||
                    Ellipse(x, y, 0.52f, -0.52f, 0.32f, 0.11f);
         },
         kCyan},
        {[](float x, float y) {
             // The outline is concave around the raised part at the front, which Polygon allows;
             // the points must stay in order around the edge.
             return Polygon(x, y,
                            {{-0.92f, -0.12f},
                             {-0.56f, 0.20f},
                             {0.06f, 0.24f},
                             {0.40f, 0.56f},
                             {0.60f, 0.52f},
                             {0.44f, 0.18f},
                             {0.90f, 0.02f},
                             {0.74f, -0.30f},
                             {-0.74f, -0.32f}});
         },
         kPurple},
        {[](float x, float y) {
             // This bar straddles the body's upper edge, so it must come after the body to show
             // whole.
             return Bar(x, y, {-0.50f, 0.26f}, {-0.02f, 0.30f}, 0.08f);
         },
         kInk},
        {[](float x, float y) {
             return Bar(x, y, {-0.70f, -0.10f}, {0.62f, -0.10f}, 0.05f);
         },
         kCyan},
    };
}

std::vector<Layer> HeadStart() {
    return {
        {[](float x, float y) {
             // The flame and its core start at -0.4, exactly where the hull ends, so changing the
             // hull's length means moving them too.
             return Polygon(x, y, {{-0.2f, -0.4f}, {0.2f, -0.4f}, {0, -0.98f}});
         },
         kOrange},
        {[](float x, float y) {
             return Polygon(x, y, {{-0.11f, -0.4f}, {0.11f, -0.4f}, {0, -0.72f}});
         },
         kYellow},
        {[](float x, float y) {
             // The fins' inner corners lie on the hull's side: at y = 0 the hull is 0.28 wide on
             // each side, which is where the upper corner sits. The hull is painted later and
             // covers any overlap.
             return Polygon(x, y, {{-0.28f, 0.0f}, {-0.60f, -0.46f}, {-0.26f, -0.36f}}) ||
                    Polygon(x, y, {{0.28f, 0.0f}, {0.60f, -0.46f}, {0.26f, -0.36f}});
         },
         kRed},
        {[](float x, float y) {
             return Polygon(x, y,
                            {{0, 0.96f},
                             {0.22f, 0.62f},
                             {0.29f, 0.2f},
                             {0.26f, -0.4f},
                             {-0.26f, -0.4f},
                             {-0.29f, 0.2f},
                             {-0.22f, 0.62f}});
         },
         kWhite},
        {[](float x, float y) { return Circle(x, y, 0, 0.26f, 0.13f); }, kBlue},
    };
}

std::vector<Layer> ScoreBooster() {
    // Both stars and the plus are centred on (0, -0.04), which keeps the gold rim even. Moving one
    // means moving all three.
    const auto outer = StarPoints(0.95f, 0.42f, {0, -0.04f});
    const auto inner = StarPoints(0.62f, 0.27f, {0, -0.04f});
    return {
        {[outer](float x, float y) { return Polygon(x, y, outer); }, kGold},
        {[inner](float x, float y) { return Polygon(x, y, inner); }, kYellow},
        {[](float x, float y) {
             return Bar(x, y, {0, -0.28f}, {0, 0.20f}, 0.08f) ||
                    Bar(x, y, {-0.24f, -0.04f}, {0.24f, -0.04f}, 0.08f);
         },
         kOrange},
    };
}

}  // namespace

// Paints a new sprite for the item at each call, so a caller that needs it often should keep the
// result.
engine::SpritePtr PowerUpSprite(PowerUp item) {
    switch (item) {
        case PowerUp::hoverboard:
            return Paint(Hoverboard());
        case PowerUp::sneaker:
            return Paint(Sneaker());
        case PowerUp::magnet:
            return Paint(Magnet());
        case PowerUp::jetpack:
            return Paint(Jetpack());
        case PowerUp::multiplier:
            return Paint(Multiplier());
        case PowerUp::hoverbike:
            return Paint(Hoverbike());
        case PowerUp::headStart:
            return Paint(HeadStart());
        case PowerUp::scoreBooster:
            return Paint(ScoreBooster());
    }
    // Reached only when the value matches no case. An enumerator added without a case ends here
    // too, and its caller gets a null sprite.
    return nullptr;
}

std::vector<engine::SpritePtr> TimerPanelSprites() {
    std::vector<engine::SpritePtr> list;
    // The order here is the order of the result, from hoverboard at 0 to hoverbike at 5. headStart
    // and scoreBooster are left out, so an index into this list is not a general item number.
    for (PowerUp item : {PowerUp::hoverboard, PowerUp::sneaker, PowerUp::magnet, PowerUp::jetpack,
                         PowerUp::multiplier, PowerUp::hoverbike})
        list.push_back(PowerUpSprite(item));
    return list;
}

engine::SpritePtr AvatarStandIn() {
    constexpr glm::vec4 kGround{0.30f, 0.42f, 0.66f, 1}, kFigure{0.86f, 0.91f, 1, 1};
    return Paint({
        {[](float x, float y) { return Circle(x, y, 0, 0, 0.97f); }, kGround},
        {[](float x, float y) {
             // The shoulders are an ellipse reaching below the square, down to -1.48, so they are
             // clipped to the disc to keep its edge round. The head needs no clipping: its
             // farthest point is 0.58 from the centre.
             return Circle(x, y, 0, 0.26f, 0.32f) ||
                    (Circle(x, y, 0, 0, 0.97f) && Ellipse(x, y, 0, -0.86f, 0.66f, 0.62f));
         },
         kFigure},
    });
}

}  // namespace velmora::content::icons
