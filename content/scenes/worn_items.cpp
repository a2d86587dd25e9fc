/*
 * Builds the worn power-up models from boxes and cylinders and works out where each sits on every
 * catalogued body. Each Worn function pairs a Model template with a PerBody list, whose small
 * callback turns one body's proportions into an offset and scale on a bone. SetUpWornItems stores
 * the five results in the shared Modules fields, so it has to run before anything mounts them.
 */
#include "content/scenes/worn_items.h"

#include "content/characters/character_catalogue.h"
#include "content/characters/rig_bone.h"
#include "content/track/piece_look.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/modules.h"

namespace velmora::content {
namespace {

using look::Box;
using look::Cylinder;
using look::Part;

constexpr look::Rgb kSpring{60, 220, 120, 255};
constexpr look::Rgb kSole{245, 245, 245, 255};
constexpr look::Rgb kMagnetRed{230, 40, 60, 255};
constexpr look::Rgb kSteel{200, 205, 215, 255};
constexpr look::Rgb kTank{255, 150, 30, 255};
constexpr look::Rgb kFrame{70, 72, 84, 255};
constexpr look::Rgb kFlame{255, 200, 60, 255};
constexpr look::Rgb kBike{40, 200, 220, 255};

engine::ObjectTemplate Model(const std::string& name, std::vector<Part> parts,
                             std::vector<Part> glow = {}) {
    // The lambda captures its lists by value because the template keeps it after this call
    // returns. Glow parts go on a child object, apart from the plain model, and no child is made
    // when there are none.
    return engine::ObjectTemplate(name, [name, parts, glow](engine::SceneObject& root) {
        look::AddModel(root, "worn:" + name, parts);
        if (glow.empty()) return;
        engine::SceneObject* lit = engine::World::CreateObject("Glow", &root);
        look::AddGlow(*lit, "worn:" + name + ":glow", glow);
    });
}

// One entry per body of the catalogue, placed by that body's measures.
template <class Place>
std::vector<game::SetupItemBody> PerBody(RigBone bone, Place place) {
    std::vector<game::SetupItemBody> out;
    for (const CharacterEntry& c : CharacterCatalogue()) {
        // A fresh record for each body, so whatever `place` leaves unset keeps its default, as the
        // hoverbike's localPoint does.
        game::SetupItemBody s;
        s.codeBody = c.codeBody;
        s.nameBoneAdd = std::string(BoneName(bone));
        place(c.proportions, s);
        out.push_back(s);
    }
    return out;
}

}  // namespace

// A springy sneaker over the foot: the ankle bone's origin is the ankle, the
// foot reaching back a quarter of its length and forward the rest.
game::ItemAddHero WornShoe(bool left) {
    // The main box is one unit long and centred on the origin, so the z scale below is directly a
    // length. The shape is symmetric left to right, which lets both feet share it.
    const std::vector<Part> shoe{Box({0.13f, 0.09f, 1.0f}, {0, 0, 0}, kSpring),
                                 Box({0.135f, 0.03f, 1.02f}, {0, -0.05f, 0}, kSole),
                                 Box({0.12f, 0.08f, 0.3f}, {0, 0.07f, -0.3f}, kSpring)};
    game::ItemAddHero item;
    item.model = Model(left ? "ShoeLeft" : "ShoeRight", shoe);
    item.setupItem = PerBody(left ? RigBone::FootL : RigBone::FootR,
                             [](const RigProportions& p, game::SetupItemBody& s) {
                                 // The foot runs from -0.25 to 0.75 of its length around the
                                 // ankle, so its middle is 0.25 ahead. At 1.15 foot lengths the
                                 // shoe's main box covers -0.325 to 0.825, overhanging each end by
                                 // 0.075.
                                 s.localPoint = {0, -p.ankleHeight + 0.05f, 0.25f * p.footLength};
                                 // Length in foot lengths; width with the limbs.
                                 s.localScale = {p.limbThickness, 1, p.footLength * 1.15f};
                             });
    return item;
}

// A horseshoe magnet held out in the right hand.
game::ItemAddHero WornMagnet() {
    game::ItemAddHero item;
    item.model = Model("Magnet", {Box({0.05f, 0.14f, 0.05f}, {-0.06f, 0, 0}, kMagnetRed),
                                  Box({0.05f, 0.14f, 0.05f}, {0.06f, 0, 0}, kMagnetRed),
                                  Box({0.17f, 0.05f, 0.05f}, {0, 0.07f, 0}, kMagnetRed),
                                  Box({0.052f, 0.04f, 0.052f}, {-0.06f, -0.09f, 0}, kSteel),
                                  Box({0.052f, 0.04f, 0.052f}, {0.06f, -0.09f, 0}, kSteel)});
    item.setupItem = PerBody(RigBone::HandR, [](const RigProportions& p, game::SetupItemBody& s) {
        s.localPoint = {0, -0.09f, 0.03f};
        // Only a fifth of the size follows the limbs: a thickness of 1.5 gives a scale of 1.1.
        s.localScale = glm::vec3(0.8f + 0.2f * p.limbThickness);
    });
    return item;
}

// Two tanks on the back with their flames under them.
game::ItemAddHero WornJetpack() {
    game::ItemAddHero item;
    item.model = Model(
        "Rocket",
        {Cylinder(0.07f, 0.3f, {-0.08f, 0, 0}, kTank), Cylinder(0.07f, 0.3f, {0.08f, 0, 0}, kTank),
         Box({0.1f, 0.22f, 0.06f}, {0, 0, 0.05f}, kFrame),
         Cylinder(0.05f, 0.05f, {-0.08f, -0.17f, 0}, kFrame),
         Cylinder(0.05f, 0.05f, {0.08f, -0.17f, 0}, kFrame)},
        {Cylinder(0.04f, 0.14f, {-0.08f, -0.26f, 0}, kFlame),
         Cylinder(0.04f, 0.14f, {0.08f, -0.26f, 0}, kFlame)});
    item.setupItem = PerBody(RigBone::Chest, [](const RigProportions& p, game::SetupItemBody& s) {
        // Half the torso depth reaches the surface of the back and 0.07 more is the tank radius,
        // so at scale 1 the tanks just touch it.
        s.localPoint = {0, p.chest * 0.45f, -p.torsoDepth * 0.5f - 0.07f};
        // 0.36 is the shoulder width at which the model keeps its own size; 0.45 would scale it by
        // 1.25.
        s.localScale = glm::vec3(p.shoulderWidth / 0.36f);
    });
    return item;
}

// A flying scooter under the feet: a deck, its fins and a handlebar ahead.
game::ItemAddHero WornHoverbike() {
    game::ItemAddHero item;
    item.model = Model("Cable",
                       {Box({0.5f, 0.09f, 1.5f}, {0, -0.05f, 0.1f}, kBike),
                        Box({0.7f, 0.04f, 0.3f}, {0, -0.07f, -0.55f}, kFrame),
                        Box({0.06f, 0.9f, 0.06f}, {0, 0.42f, 0.72f}, kFrame),
                        Box({0.6f, 0.05f, 0.05f}, {0, 0.86f, 0.72f}, kFrame)},
                       {Box({0.4f, 0.04f, 0.16f}, {0, -0.12f, -0.7f}, kFlame)});
    item.setupItem =
        PerBody(RigBone::BoardMount, [](const RigProportions& p, game::SetupItemBody& s) {
            // Measured against a default-constructed RigProportions, so a body a tenth taller gets
            // a scale of 1.1. The deck's top lies at -0.005, just under the mount's origin.
            s.localScale = glm::vec3(p.height() / RigProportions{}.height());
        });
    return item;
}

void SetUpWornItems() {
    game::Modules::itemShoeLeft = WornShoe(true);
    game::Modules::itemShoeRight = WornShoe(false);
    game::Modules::itemMagnet = WornMagnet();
    game::Modules::itemRocket = WornJetpack();
    game::Modules::itemCable = WornHoverbike();
}

}  // namespace velmora::content
