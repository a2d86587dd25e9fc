/*
 * Turns one authored PieceEntry into a scene object that can be seen and hit. ShapeOf picks the
 * collider and the visible parts from the model name, and BuildObstacle attaches them along with
 * the controller and barrier information that carry the entry's settings. The parts never collide;
 * only the box colliders do, so the two must be changed together. Ramps, fences, bonus roads and
 * lit vehicles get extra objects or components afterwards. In local space y is up, length runs
 * along z, and the front is the -z end.
 */
#include "content/track/obstacle_builder.h"

#include <cmath>
#include <memory>

#include "content/sounds/game_sounds.h"
#include "content/track/effect_builder.h"
#include "content/track/pickup_builder.h"
#include "content/track/piece_look.h"
#include "content/track/track_layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/gameplay/barrier_controller.h"
#include "game/gameplay/barrier_information.h"
#include "game/gameplay/bonus_road_down.h"

namespace velmora::content {
namespace {

// A ramp ends level with a train's roof (the train's collider top), so a
// runner carries on along the roof.
constexpr float kRampHeight = 3.9f;

using look::Box;
using look::Part;

struct Shape {
    glm::vec3 size;    // collider
    glm::vec3 center;  // collider centre, from the obstacle's origin on the ground
    std::vector<Part> parts;
};

// Length is part of the key because the parts depend on it. It is rounded to tenths: a 12.5 train
// gives "obstacle:train:125", and lengths that round to the same tenth get the same key.
std::string Key(const std::string& model, float length) {
    return "obstacle:" + model + ":" + std::to_string(static_cast<int>(std::lround(length * 10)));
}

// Sizes are full extents, so a part standing on the ground has its centre at half its height.
// Stripes are made slightly larger than the body they cross, or they would be hidden inside it. A
// model name that matches nothing below becomes the block.
Shape ShapeOf(const PieceEntry& e) {
    const float l = e.length;
    const std::string& m = e.model;
    // The collider runs from the ground to 1.3, so the gap visible under the bar is closed to the
    // runner.
    if (m == "lowBar") {
        // Jumped over.
        return {{4.2f, 1.3f, l},
                {0, 0.65f, 0},
                {Box({4.2f, 0.5f, l}, {0, 1.0f, 0}, look::kBarrierRed),
                 Box({4.22f, 0.2f, l * 1.02f}, {0, 1.0f, 0}, look::kBarrierWhite),
                 Box({0.3f, 0.8f, l}, {-1.9f, 0.4f, 0}, look::kBarrierWhite),
                 Box({0.3f, 0.8f, l}, {1.9f, 0.4f, 0}, look::kBarrierWhite)}};
    }
    // The solid part spans 2.4 to 3.8, leaving 2.4 free beneath it; the posts have no collider.
    if (m == "highBar") {
        // Rolled under: only the sign board is solid.
        return {{4.4f, 1.4f, l},
                {0, 3.1f, 0},
                {Box({4.4f, 1.4f, l}, {0, 3.1f, 0}, look::kBarrierRed),
                 Box({4.42f, 0.3f, l * 1.02f}, {0, 3.1f, 0}, look::kBarrierWhite),
                 Box({0.3f, 3.8f, 0.3f}, {-2.2f, 1.9f, 0}, look::kFence),
                 Box({0.3f, 3.8f, 0.3f}, {2.2f, 1.9f, 0}, look::kFence)}};
    }
    // The only model whose shape ignores the entry's length.
    if (m == "cone") {
        return {{1.2f, 1.2f, 1.2f},
                {0, 0.6f, 0},
                {look::Cylinder(0.5f, 1.2f, {0, 0.6f, 0}, look::kCone),
                 Box({1.2f, 0.12f, 1.2f}, {0, 0.06f, 0}, {40, 40, 40, 255}),
                 look::Cylinder(0.42f, 0.2f, {0, 0.7f, 0}, look::kBarrierWhite)}};
    }
    if (m == "ramp") {
        const float h = kRampHeight;
        // This is the tilted slab, as long as the slope itself: length 5.2 and height 3.9 give
        // sqrt(27.04 + 15.21) = 6.5. BuildObstacle puts it on a child object.
        return {{4.2f, 0.6f, std::sqrt(l * l + h * h)},
                {0, h * 0.5f, 0},
                {Part{Part::Shape::wedge, {4.2f, h, l}, {0, h * 0.5f, 0}, {}, look::kRamp},
                 Box({0.2f, h + 0.1f, l}, {-2.1f, (h + 0.1f) * 0.5f, 0}, look::kBarrierWhite),
                 Box({0.2f, h + 0.1f, l}, {2.1f, (h + 0.1f) * 0.5f, 0}, look::kBarrierWhite)}};
    }
    if (m == "train") {
        std::vector<Part> parts{
            Box({4.2f, 3.4f, l}, {0, 2.0f, 0}, look::kTrain),
            Box({4.3f, 0.4f, l * 0.98f}, {0, 1.3f, 0}, look::kTrainStripe),
            Box({4.0f, 0.3f, l * 0.98f}, {0, 3.85f, 0}, {96, 104, 120, 255}),
            Box({3.2f, 1.2f, 0.1f}, {0, 2.6f, -l * 0.5f - 0.02f}, look::kGlass)};
        // A window pair every 3 units, clear of both ends: a train of 12 gets them at z -4, -1 and
        // 2, and stops at 5.
        for (float z = -l * 0.5f + 2; z < l * 0.5f - 1; z += 3)
            parts.push_back(Box({4.3f, 1.0f, 1.6f}, {0, 2.7f, z}, look::kGlass));
        parts.push_back(Box({3.6f, 0.3f, l * 0.9f}, {0, 0.15f, 0}, {40, 40, 46, 255}));
        // Centre 2.05 plus half of 3.7 puts the top at 3.9, which has to stay equal to
        // kRampHeight.
        return {{4.2f, 3.7f, l}, {0, 2.05f, 0}, std::move(parts)};
    }
    // Wheels are cylinders turned 90 degrees about z, so their axes lie across the car. Their
    // places and the cabin's scale with the length.
    if (m == "car") {
        return {
            {3.4f, 1.8f, l},
            {0, 0.9f, 0},
            {Box({3.4f, 1.0f, l}, {0, 0.8f, 0}, look::kCar),
             Box({3.0f, 0.8f, l * 0.55f}, {0, 1.7f, l * 0.05f}, look::kGlass),
             look::Cylinder(0.4f, 0.4f, {-1.6f, 0.4f, -l * 0.3f}, {30, 30, 30, 255}, {0, 0, 90}),
             look::Cylinder(0.4f, 0.4f, {1.6f, 0.4f, -l * 0.3f}, {30, 30, 30, 255}, {0, 0, 90}),
             look::Cylinder(0.4f, 0.4f, {-1.6f, 0.4f, l * 0.3f}, {30, 30, 30, 255}, {0, 0, 90}),
             look::Cylinder(0.4f, 0.4f, {1.6f, 0.4f, l * 0.3f}, {30, 30, 30, 255}, {0, 0, 90})}};
    }
    if (m == "wall") {
        return {{1.0f, 5.0f, l},
                {0, 2.5f, 0},
                {Box({1.0f, 5.0f, l}, {0, 2.5f, 0}, look::kWall),
                 Box({1.1f, 0.4f, l}, {0, 5.0f, 0}, look::kCurb)}};
    }
    if (m == "fence") {
        return {{4.4f, 2.4f, l},
                {0, 1.2f, 0},
                {Box({4.4f, 1.6f, l}, {0, 1.2f, 0}, look::kFence),
                 Box({4.5f, 0.25f, l * 1.1f}, {0, 2.05f, 0}, look::kBarrierWhite),
                 Box({0.3f, 2.4f, l * 1.2f}, {-2.2f, 1.2f, 0}, look::kBarrierWhite),
                 Box({0.3f, 2.4f, l * 1.2f}, {2.2f, 1.2f, 0}, look::kBarrierWhite)}};
    }
    // The collider lies wholly below the origin, so the surface to run on is exactly at the
    // entry's y. The raised edges are only visual.
    if (m == "road") {
        return {{4.9f, 0.6f, l},
                {0, -0.3f, 0},
                {Box({4.9f, 0.6f, l}, {0, -0.3f, 0}, look::kBonusRoad),
                 Box({0.25f, 0.3f, l}, {-2.3f, 0.1f, 0}, look::kBarrierWhite),
                 Box({0.25f, 0.3f, l}, {2.3f, 0.1f, 0}, look::kBarrierWhite)}};
    }
    // block
    return {{4.0f, 2.6f, l},
            {0, 1.3f, 0},
            {Box({4.0f, 2.6f, l}, {0, 1.3f, 0}, look::kBarrierRed),
             Box({4.05f, 0.5f, l * 1.01f}, {0, 1.8f, 0}, look::kBarrierWhite),
             Box({4.05f, 0.5f, l * 1.01f}, {0, 0.8f, 0}, look::kBarrierWhite)}};
}

void AddLights(engine::SceneObject& obstacle, game::BarrierController& controller,
               const PieceEntry& e, const Shape& shape) {
    engine::SceneObject* lights = engine::World::CreateObject("Lights", &obstacle);
    // Just ahead of the front face, so the lamps are not buried in the body.
    const float front = -e.length * 0.5f - 0.1f;
    const float y = e.model == "car" ? 0.8f : 1.1f;
    // Two headlights at 0.3 of the width either side, which is 1.26 on a train 4.2 wide, and a red
    // lamp above the collider's height.
    look::AddGlow(
        *lights, "headlights",
        {Box({0.7f, 0.5f, 0.15f}, {-shape.size.x * 0.3f, y, front}, {255, 250, 200, 255}),
         Box({0.7f, 0.5f, 0.15f}, {shape.size.x * 0.3f, y, front}, {255, 250, 200, 255}),
         Box({0.5f, 0.3f, 0.15f}, {0, shape.size.y + 0.2f, front + 0.2f}, {255, 60, 40, 255})});
    // Built switched off; the controller receives the object so that it can be turned on later.
    lights->SetActive(false);
    controller.listLights = lights;
}

}  // namespace

// Creates the obstacle under `parent` and returns its root. The root holds the controller, and
// each collider that takes part sits beside a BarrierInformation whose parentBarrier leads back to
// that root.
engine::SceneObject* BuildObstacle(engine::SceneObject* parent, const PieceEntry& e,
                                   const std::string& name) {
    engine::SceneObject* obstacle = engine::World::CreateObject(name, parent);
    // The lane is a multiplier of the lane width, so lane 0 is the centre and negative lanes lie
    // towards -x.
    obstacle->transform().SetLocalPosition({e.lane * kLaneWidth, e.y, e.z});
    obstacle->SetLayer(TrackLayers::Get().barrier);
    const Shape shape = ShapeOf(e);

    auto* controller = obstacle->AddComponent<game::BarrierController>();
    controller->lengthBarrier = e.length;
    controller->percentShow = e.percentShow;
    controller->speedMove = e.speedMove;
    controller->farMoreHide = e.farMoreHide;
    controller->percentPlay = e.percentPlay;
    if (e.horn) controller->audioHorn = GameSound("Horn");

    auto* collider = obstacle->AddComponent<engine::BoxCollider>();
    collider->SetSize(shape.size);
    collider->SetCenter(shape.center);
    auto* info = obstacle->AddComponent<game::BarrierInformation>();
    info->typeBarrier = e.typeBarrier;
    info->typeFalling = e.typeFalling;
    info->supportSkis = e.supportSkis;
    info->isWallLeft = e.wallLeft;
    info->isWallRight = e.wallRight;
    info->neverDestroy = e.neverDestroy;
    info->parentBarrier = obstacle;

    // The root's box cannot represent a slope without tilting the model as well, so a child
    // carries the collider and the root's is disabled. Left enabled, it would be a level slab
    // floating at half the ramp's height.
    if (e.model == "ramp") {
        // The slope is a tilted slab; the visual wedge stays upright.
        collider->SetCenter({0, kRampHeight * 0.5f, 0});
        engine::SceneObject* slope = engine::World::CreateObject("Slope", obstacle);
        // The new child needs the barrier layer set on it as well as on the root.
        slope->SetLayer(obstacle->layer());
        const float angle = std::atan2(kRampHeight, e.length);
        // Radians to degrees; the negative turn about x lifts the +z end, so the ramp rises away
        // from its front.
        slope->transform().SetLocalEulerAngles({-angle * 57.29578f, 0, 0});
        // The slab's top face is the wedge's slope.
        slope->transform().SetLocalPosition({0, kRampHeight * 0.5f - 0.3f / std::cos(angle), 0});
        collider->SetEnabled(false);
        auto* slab = slope->AddComponent<engine::BoxCollider>();
        slab->SetSize(shape.size);
        // The child carries its own information because its collider is the one that is hit.
        auto* slabInfo = slope->AddComponent<game::BarrierInformation>();
        slabInfo->typeBarrier = e.typeBarrier;
        slabInfo->neverDestroy = e.neverDestroy;
        slabInfo->parentBarrier = obstacle;
    }
    // A falling road keeps its BarrierController and gains this component, with the same
    // percentPlay given to both.
    if (e.kind == PieceEntry::Kind::roadDown) {
        auto* road = obstacle->AddComponent<game::BonusRoadDown>();
        road->parentTran = obstacle;
        road->percentPlay = e.percentPlay;
    }
    look::AddModel(*obstacle, Key(e.model, e.length), shape.parts);
    if (e.model == "fence") {
        // Three lamps in a row, just above the posts, which end at 2.4.
        for (float x : {-1.4f, 0.0f, 1.4f}) {
            engine::SceneObject* lamp = engine::World::CreateObject("Light", obstacle);
            lamp->transform().SetLocalPosition({x, 2.45f, 0});
            look::AddFenceLight(*lamp);
        }
    }
    if (e.lights) AddLights(*obstacle, *controller, e, shape);
    return obstacle;
}

}  // namespace velmora::content
