/*
 * Builds the fixed parts of a track piece: the road with its colliders, and the city or park
 * beside it. BuildGround and BuildTwoSide each gather parts in one list through the Add helpers,
 * then hand it to look::AddModel under a key made from the piece's code. Random choices come from
 * a Dice seeded by that code, so the order of draws decides the layout. Coordinates are local: the
 * road's top is y 0, and a piece runs from minus half to plus half its length along z.
 */
#include "content/track/scenery_builder.h"

#include <cmath>

#include "content/track/piece_look.h"
#include "content/track/track_layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/gameplay/barrier_information.h"

namespace velmora::content {
namespace {

using look::Box;
using look::Part;

constexpr float kRoadWidth = 16;
// Centre of a side wall 1 unit thick: half the road width plus 0.5, so the inner face sits at x 8,
// the road's edge. Change it together with kRoadWidth.
constexpr float kSideWallX = 8.5f;

// The same city for a code every launch.
struct Dice {
    uint32_t state;
    // Hashes the text byte by byte, xor then multiply, with unsigned wraparound. Reading bytes as
    // unsigned char gives the same seed whether plain char is signed or not.
    explicit Dice(const std::string& text) : state(2166136261u) {
        for (unsigned char c : text) state = (state ^ c) * 16777619u;
    }
    float Next(float low, float high) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped and the other 24, which a float holds exactly, become a
        // fraction from 0 to just under 1. Each call advances the state, so an added or removed
        // draw changes everything drawn after it.
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

void AddRoad(std::vector<Part>& parts, float length, look::Rgb surface) {
    // The slab is 0.4 thick and centred at -0.2, which puts its top at y 0.
    parts.push_back(Box({kRoadWidth, 0.4f, length}, {0, -0.2f, 0}, surface));
    // Rails in every lane and dashed lane lines between them.
    for (int lane = -1; lane <= 1; ++lane) {
        const float x = lane * 5.0f;
        parts.push_back(Box({0.18f, 0.12f, length}, {x - 0.8f, 0.06f, 0}, look::kRail));
        parts.push_back(Box({0.18f, 0.12f, length}, {x + 0.8f, 0.06f, 0}, look::kRail));
        // Lane lines below are 3 long every 6 units, the first starting at the piece's edge. At
        // length 60 the last dash ends at z 27 and the remaining gap of 3 meets the next piece's
        // first dash, so the pattern runs on. Sleepers, 2.5 apart, also run on at that length.
        for (float z = -length * 0.5f + 1; z < length * 0.5f; z += 2.5f)
            parts.push_back(Box({2.2f, 0.05f, 0.5f}, {x, 0.02f, z}, look::kSleeper));
    }
    for (float x : {-2.5f, 2.5f})
        for (float z = -length * 0.5f + 1.5f; z < length * 0.5f; z += 6)
            parts.push_back(Box({0.2f, 0.04f, 3}, {x, 0.03f, z}, look::kLaneLine));
}

void AddSidewalks(std::vector<Part>& parts, float length) {
    for (float side : {-1.0f, 1.0f}) {
        // The curb spans x 8 to 8.6 and the sidewalk 8.6 to 12.6, so they join the road's edge
        // without overlap.
        parts.push_back(Box({0.6f, 0.5f, length}, {side * 8.3f, 0.25f, 0}, look::kCurb));
        parts.push_back(Box({4, 0.3f, length}, {side * 10.6f, 0.15f, 0}, look::kSidewalk));
    }
}

void AddTunnel(std::vector<Part>& parts, float length) {
    for (float side : {-1.0f, 1.0f})
        parts.push_back(Box({1.5f, 9, length}, {side * 9.2f, 4.5f, 0}, look::kTunnel));
    // The roof spans y 8.8 to 10 and the walls end at 9, so they overlap and leave no slit.
    parts.push_back(Box({20, 1.2f, length}, {0, 9.4f, 0}, look::kTunnel));
    for (float z = -length * 0.5f + 3; z < length * 0.5f; z += 8)
        for (float side : {-1.0f, 1.0f})
            parts.push_back(Box({0.3f, 0.4f, 2}, {side * 8.4f, 6.5f, z}, look::kTunnelLight));
}

void AddBridge(std::vector<Part>& parts, float length) {
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Box({0.4f, 1.4f, length}, {side * 8.4f, 0.7f, 0}, {200, 70, 60, 255}));
        for (float z = -length * 0.5f + 2; z < length * 0.5f; z += 4)
            parts.push_back(Box({0.5f, 5, 0.5f}, {side * 8.4f, 2.5f, z}, {200, 70, 60, 255}));
    }
    parts.push_back(Box({80, 0.2f, length}, {0, -6, 0}, {60, 120, 170, 255}));
}

void AddBonusSky(std::vector<Part>& parts, float length, Dice& dice) {
    // The bonus road floats over the clouds.
    for (int i = 0; i < 6; ++i) {
        const float x = dice.Next(-30, 30);
        // A cloud's centre is at y -12 or lower and its radius is at most 7, so its top stays at
        // -5 or below. Braced lists evaluate left to right, which fixes the order of the draws;
        // plain function arguments would not.
        parts.push_back(Part{Part::Shape::sphere,
                             {dice.Next(3, 7), 0, 0},
                             {x, -12 - dice.Next(0, 6), dice.Next(-length * 0.5f, length * 0.5f)},
                             {},
                             {245, 245, 255, 255}});
    }
}

look::Rgb Facade(Dice& dice, const std::string& scenery) {
    static const look::Rgb shops[] = {
        {232, 140, 96, 255}, {240, 200, 110, 255}, {130, 180, 210, 255}, {220, 110, 120, 255}};
    static const look::Rgb houses[] = {
        {200, 160, 120, 255}, {170, 120, 90, 255}, {220, 210, 190, 255}, {150, 170, 140, 255}};
    static const look::Rgb towers[] = {
        {120, 140, 170, 255}, {160, 170, 185, 255}, {90, 110, 140, 255}, {190, 195, 205, 255}};
    // Scenery other than "houses" or "towers" falls back to the shop colours.
    const look::Rgb* set = scenery == "houses" ? houses : scenery == "towers" ? towers : shops;
    // The upper limit 3.99 keeps the truncated index within 0 to 3, even if rounding returns the
    // limit itself. Each set must keep four colours.
    return set[static_cast<int>(dice.Next(0, 3.99f))];
}

void AddBuildings(std::vector<Part>& parts, const PieceData& piece, Dice& dice) {
    const float length = piece.length;
    for (float side : {-1.0f, 1.0f}) {
        float z = -length * 0.5f;
        while (z < length * 0.5f - 1) {
            // Buildings fill the side from one end to the other, and the last is cut to what is
            // left: at length 60 with z at 26, a draw of 9 becomes 4.
            const float depth = std::min(dice.Next(7, 13), length * 0.5f - z);
            const float width = dice.Next(7, 11);
            const float height = piece.scenery == "towers"   ? dice.Next(18, 42)
                                 : piece.scenery == "houses" ? dice.Next(6, 11)
                                                             : dice.Next(9, 20);
            // Half the width is added so that the face toward the road stays at 13 for any width:
            // a width of 9 gives a centre at 17.5 and a span from 13 to 22. The windows and
            // awnings below rely on that fixed face.
            const float x = side * (13 + width * 0.5f);
            const float cz = z + depth * 0.5f;
            const look::Rgb wall = Facade(dice, piece.scenery);
            parts.push_back(Box({width, height, depth - 0.6f}, {x, height * 0.5f, cz}, wall));
            // Window bands on the face toward the road, a roof on top.
            for (float y = 2.5f; y < height - 1; y += 3)
                parts.push_back(Box({0.1f, 1.2f, depth - 2}, {side * 12.95f, y, cz}, look::kGlass));
            if (piece.scenery == "houses") {
                parts.push_back(Part{Part::Shape::wedge,
                                     {width, 2.5f, depth - 0.6f},
                                     {x, height + 1.25f, cz},
                                     {0, side * 90, 0},
                                     {150, 60, 50, 255}});
            } else {
                parts.push_back(Box({width * 0.9f, 0.6f, depth - 1.2f}, {x, height + 0.3f, cz},
                                    {90, 90, 100, 255}));
            }
            if (piece.scenery == "shops")
                parts.push_back(Box({0.8f, 0.25f, depth - 1.6f}, {side * 12.7f, 3.2f, cz},
                                    {Facade(dice, "shops")}));
            z += depth;
        }
        // Lamp posts on the kerb.
        for (float lz = -length * 0.5f + 4; lz < length * 0.5f; lz += 16) {
            // The post stands at 9.2 and its arm reaches from 9.4 in to 7.8, just over the road's
            // edge.
            parts.push_back(Box({0.25f, 6, 0.25f}, {side * 9.2f, 3, lz}, {70, 72, 80, 255}));
            parts.push_back(Box({1.6f, 0.25f, 0.5f}, {side * 8.6f, 6, lz}, {70, 72, 80, 255}));
        }
    }
}

void AddPark(std::vector<Part>& parts, const PieceData& piece, Dice& dice) {
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Box({20, 0.3f, piece.length}, {side * 22, 0.1f, 0}, look::kGrass));
        // The step is drawn after each tree, so a tree costs three draws: position, crown radius
        // and distance to the next.
        for (float z = -piece.length * 0.5f + 3; z < piece.length * 0.5f; z += dice.Next(5, 9)) {
            const float x = side * dice.Next(14, 26);
            parts.push_back(look::Cylinder(0.35f, 3, {x, 1.5f, z}, {110, 80, 50, 255}));
            // Even the smallest crown, radius 1.8 at height 4.2, reaches down to 2.4 and hides the
            // top of the 3 high trunk.
            parts.push_back(Part{Part::Shape::sphere,
                                 {dice.Next(1.8f, 2.8f), 0, 0},
                                 {x, 4.2f, z},
                                 {},
                                 {70, 150, 70, 255}});
        }
    }
}

void AddSideWall(engine::SceneObject& ground, float side, float length) {
    // Keeps the runner on the road; counts as a wall, never removed.
    engine::SceneObject* wall =
        engine::World::CreateObject(side < 0 ? "SideLeft" : "SideRight", &ground);
    // The wall is a child of the ground but needs its own layer, since the ground is on the
    // terrain layer.
    wall->SetLayer(TrackLayers::Get().barrier);
    wall->transform().SetLocalPosition({side * kSideWallX, 3, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 6, length});
    auto* info = wall->AddComponent<game::BarrierInformation>();
    info->isWallLeft = side < 0;
    info->isWallRight = side > 0;
    info->neverDestroy = true;
}

}  // namespace

engine::SceneObject* BuildGround(engine::SceneObject& root, const PieceData& piece) {
    engine::SceneObject* ground = engine::World::CreateObject("Ground", &root);
    ground->SetLayer(TrackLayers::Get().terrain);
    Dice dice(piece.code);
    std::vector<Part> parts;
    // Bonus pieces leave here with clouds only: no road, ground collider or side walls are added.
    if (piece.ground == "bonus") {
        AddBonusSky(parts, piece.length, dice);
        look::AddModel(*ground, "ground:" + piece.code, parts);
        return ground;
    }
    AddRoad(parts, piece.length,
            piece.ground == "tunnel" ? look::Rgb{70, 70, 78, 255} : look::kAsphalt);
    if (piece.ground == "tunnel") AddTunnel(parts, piece.length);
    if (piece.ground == "bridge") AddBridge(parts, piece.length);
    if (piece.ground == "street") AddSidewalks(parts, piece.length);
    look::AddModel(*ground, "ground:" + piece.code, parts);
    auto* collider = ground->AddComponent<engine::BoxCollider>();
    collider->SetSize({kRoadWidth, 1, piece.length});
    // Centred at -0.5 with height 1, the collider's top matches the road's surface at y 0.
    collider->SetCenter({0, -0.5f, 0});
    AddSideWall(*ground, -1, piece.length);
    AddSideWall(*ground, 1, piece.length);
    return ground;
}

// Returns null when the piece has no sides to show, so callers must check the result.
engine::SceneObject* BuildTwoSide(engine::SceneObject& root, const PieceData& piece) {
    if (!piece.twoSide || piece.scenery == "none" || piece.ground == "tunnel" ||
        piece.ground == "bonus")
        return nullptr;
    engine::SceneObject* twoSide = engine::World::CreateObject("TwoSide", &root);
    // The suffix gives the city its own sequence, so changing the draws for the ground does not
    // move the buildings.
    Dice dice(piece.code + "/city");
    std::vector<Part> parts;
    if (piece.scenery == "park") {
        AddPark(parts, piece, dice);
    } else {
        AddBuildings(parts, piece, dice);
    }
    look::AddModel(*twoSide, "city:" + piece.code, parts);
    return twoSide;
}

}  // namespace velmora::content
