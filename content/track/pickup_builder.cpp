/*
 * Assembles coins, coin rows and other pickups as scene objects under a given parent. What is
 * built gets a trigger collider and an ItemInformation with the type and show percentage; anything
 * to see sits in a child called "Mesh". BuildCoinRow places its coins through BuildCoin, while
 * BuildPickup branches on the item type into an invisible marker, a gate or an ordinary item,
 * shaped by ModelOf and tinted by ColourOf.
 */
#include "content/track/pickup_builder.h"

#include <algorithm>

#include "content/track/balloon_look.h"
#include "content/track/piece_look.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/gameplay/item_information.h"

namespace velmora::content {
namespace {

using game::TypeItems;
using look::Box;
using look::Part;

look::Rgb ColourOf(TypeItems type) {
    switch (type) {
        case TypeItems::coin:
            return look::kCoin;
        case TypeItems::key:
            return look::kKey;
        case TypeItems::sneaker:
            return {60, 220, 120, 255};
        case TypeItems::magnet:
            return {230, 40, 60, 255};
        case TypeItems::jetpack:
            return {255, 150, 30, 255};
        case TypeItems::trampoline:
            return {40, 200, 220, 255};
        case TypeItems::xpoint:
            return {255, 230, 60, 255};
        case TypeItems::hoverboard:
            return {250, 90, 200, 255};
        case TypeItems::mysteryBox:
        case TypeItems::boxBonus:
            return {140, 80, 230, 255};
        case TypeItems::roadBonus:
            return look::kBonusRoad;
        default:
            return look::kPowerUp;
    }
}

// Offsets are measured from the mesh object, which BuildPickup lifts 0.9 above the pickup, so
// parts may reach below zero. Trim is cut slightly larger than the body it wraps, such as magnet
// tips of 0.36 on arms of 0.35, so that faces do not coincide and flicker.
std::vector<Part> ModelOf(TypeItems type) {
    const look::Rgb c = ColourOf(type);
    switch (type) {
        case TypeItems::key:
            return {look::Cylinder(0.35f, 0.2f, {0, 0.35f, 0}, c, {90, 0, 0}),
                    Box({0.18f, 0.9f, 0.18f}, {0, -0.2f, 0}, c),
                    Box({0.35f, 0.15f, 0.18f}, {0.15f, -0.5f, 0}, c)};
        case TypeItems::magnet:
            return {Box({0.35f, 1.1f, 0.35f}, {-0.45f, 0, 0}, c),
                    Box({0.35f, 1.1f, 0.35f}, {0.45f, 0, 0}, c),
                    Box({1.25f, 0.35f, 0.35f}, {0, -0.55f, 0}, c),
                    Box({0.36f, 0.25f, 0.36f}, {-0.45f, 0.6f, 0}, {235, 235, 235, 255}),
                    Box({0.36f, 0.25f, 0.36f}, {0.45f, 0.6f, 0}, {235, 235, 235, 255})};
        case TypeItems::jetpack:
        case TypeItems::hoverbike:
            return {look::Cylinder(0.3f, 1.1f, {-0.32f, 0, 0}, c),
                    look::Cylinder(0.3f, 1.1f, {0.32f, 0, 0}, c),
                    Box({0.4f, 0.5f, 0.3f}, {0, 0.1f, -0.15f}, {90, 90, 100, 255})};
        case TypeItems::sneaker:
            return {Box({0.6f, 0.4f, 1.1f}, {0, -0.2f, 0}, c),
                    Box({0.6f, 0.5f, 0.5f}, {0, 0.2f, -0.3f}, c),
                    Box({0.64f, 0.12f, 1.14f}, {0, -0.42f, 0}, {245, 245, 245, 255})};
        case TypeItems::trampoline:
            return {look::Cylinder(0.7f, 0.2f, {0, 0, 0}, c),
                    look::Cylinder(0.08f, 0.6f, {0.5f, -0.4f, 0}, {80, 80, 80, 255}),
                    look::Cylinder(0.08f, 0.6f, {-0.5f, -0.4f, 0}, {80, 80, 80, 255})};
        case TypeItems::balloon:
            // Centred on the pickup like the other models.
            return [] {
                std::vector<Part> parts = look::BalloonParts(0.6f);
                // The 0.9 taken off equals the lift BuildPickup gives the mesh, so the two cancel
                // and the balloon ends up at the heights BalloonParts chose, measured from the
                // pickup.
                for (Part& part : parts) part.offset.y -= 0.9f;
                return parts;
            }();
        case TypeItems::xpoint:
            return {Box({0.3f, 1.2f, 0.3f}, {0, 0, 0}, c), Box({1.2f, 0.3f, 0.3f}, {0, 0, 0}, c)};
        default:
            return {Part{Part::Shape::roundedBox, {1.0f, 1.0f, 1.0f}, {}, {}, c},
                    Box({1.05f, 0.2f, 1.05f}, {0, 0.1f, 0}, {250, 250, 250, 255})};
    }
}

}  // namespace

engine::SceneObject* BuildCoin(engine::SceneObject* parent, const glm::vec3& position,
                               bool heightItem, int percentShow) {
    engine::SceneObject* coin = engine::World::CreateObject("Coin", parent);
    coin->transform().SetLocalPosition(position);
    auto* collider = coin->AddComponent<engine::SphereCollider>();
    collider->SetTrigger(true);
    // The trigger reaches 0.8 while the visible disc has a radius of 0.55, so touching the coin's
    // surroundings is enough.
    collider->SetRadius(0.8f);
    engine::SceneObject* mesh = engine::World::CreateObject("Mesh", coin);
    look::AddModel(*mesh, "coin",
                   {look::Cylinder(0.55f, 0.16f, {}, look::kCoin, {90, 0, 0}),
                    look::Cylinder(0.36f, 0.18f, {}, {255, 236, 120, 255}, {90, 0, 0})});
    auto* item = coin->AddComponent<game::ItemInformation>();
    item->typeItem = TypeItems::coin;
    item->heightItem = heightItem;
    item->percentShow = percentShow;
    item->meshShow = mesh;
    item->speedRotate = 180;
    return coin;
}

engine::SceneObject* BuildCoinRow(engine::SceneObject* parent, const CoinRow& row,
                                  const std::string& name) {
    // The group keeps its default transform and the coins carry the full offsets. Coins must stay
    // its only children, because BuildPiece walks them to wire alternates.
    engine::SceneObject* group = engine::World::CreateObject(name, parent);
    const float x = row.lane * kLaneWidth;
    for (int i = 0; i < row.count; ++i) {
        // An arc rises as a parabola over the row.
        const float t =
            row.count > 1 ? static_cast<float>(i) / static_cast<float>(row.count - 1) : 0.5f;
        // The factor 4 makes the peak equal to arc: five coins with arc 2 get t of 0, 0.25, 0.5,
        // 0.75 and 1, hence lifts of 0, 1.5, 2, 1.5 and 0. A lone coin takes t = 0.5, which avoids
        // dividing by zero and puts it at the full arc height.
        const float lift = row.arc * 4 * t * (1 - t);
        BuildCoin(group, {x, row.y + lift, row.z + static_cast<float>(i) * row.spacing}, false,
                  row.percentShow);
    }
    return group;
}

engine::SceneObject* BuildPickup(engine::SceneObject* parent, const PieceEntry& entry,
                                 const std::string& name, bool heightItem) {
    engine::SceneObject* pickup = engine::World::CreateObject(name, parent);
    const glm::vec3 position(entry.lane * kLaneWidth, entry.y, entry.z);
    pickup->transform().SetLocalPosition(position);
    auto* item = pickup->AddComponent<game::ItemInformation>();
    item->typeItem = entry.typeItem;
    item->percentShow = entry.percentShow;
    item->heightItem = heightItem;
    auto* collider = pickup->AddComponent<engine::BoxCollider>();
    collider->SetTrigger(true);
    const bool marker =
        entry.typeItem == TypeItems::startTunner || entry.typeItem == TypeItems::endTunner;
    if (marker) {
        // Spans the whole road: every lane passes it.
        collider->SetSize({16, 8, 1});
        // Undoes the marker's own lane offset: at lane 1 the object stands at x = 5, the centre
        // moves to -5, and the box covers -8 to 8 across the piece. A y centre of half the height
        // rests the box on the object's level.
        collider->SetCenter({-position.x, 4, 0});
        return pickup;
    }
    collider->SetSize({1.8f, 1.8f, 1.8f});
    if (entry.typeItem == TypeItems::nextGate) {
        engine::SceneObject* gate = engine::World::CreateObject("Mesh", pickup);
        look::AddGlow(*gate, "gate",
                      {Box({0.5f, 5, 0.5f}, {-2, 2.5f, 0}, {120, 220, 255, 255}),
                       Box({0.5f, 5, 0.5f}, {2, 2.5f, 0}, {120, 220, 255, 255}),
                       Box({4.5f, 0.5f, 0.5f}, {0, 5, 0}, {120, 220, 255, 255})});
        collider->SetSize({4, 5, 1});
        collider->SetCenter({0, 2.5f, 0});
        engine::SceneObject* follow = engine::World::CreateObject("FollowPoint", pickup);
        // ParsePiece refuses a gate without a follow point, so the fallback only matters for
        // entries made another way. Creating this object after the mesh keeps the visual as the
        // first child.
        follow->transform().SetLocalPosition(entry.follow.value_or(glm::vec3(0, 3, 4)));
        item->pointFllow = follow;
        return pickup;
    }
    engine::SceneObject* mesh = engine::World::CreateObject("Mesh", pickup);
    mesh->transform().SetLocalPosition({0, 0.9f, 0});
    // Raised by half the cube's 1.8, so the trigger starts at the pickup's own height with the
    // model in its middle.
    collider->SetCenter({0, 0.9f, 0});
    // The key holds the type's name, so pickups of one type share one merged mesh; a model that
    // varied within a type would need a longer key.
    look::AddModel(*mesh, "item:" + std::string(game::TypeItemsName(entry.typeItem)),
                   ModelOf(entry.typeItem));
    item->meshShow = mesh;
    item->speedRotate = 90;
    return pickup;
}

}  // namespace velmora::content
