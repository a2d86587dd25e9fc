/*
 * Turns catalogue entries into templates that build a complete runner. HeroTemplate prepares the
 * skeleton and the clips once, and its builder then creates the body, collider, ray point,
 * animated model, controller and shadow for each object made. The clips themselves go to the
 * Animation component, while the controller receives their names, so the two must come from the
 * same clip set. Sizes and speeds are in track units; the model, built at another scale, is
 * enlarged on its own child object.
 */
#include "content/scenes/hero_template.h"

#include <memory>

#include "content/characters/hero_clip_set.h"
#include "content/characters/humanoid_rig.h"
#include "content/scenes/sale_badge.h"
#include "content/track/balloon_look.h"
#include "engine/animation/animation.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/shadow_fixed.h"

namespace velmora::content {
namespace {

// The rig is built in about metres; the track's lanes are 5 units apart.
constexpr float kModelScale = 1.6f;

// A clip the set doesn't have becomes an empty name, where reading its name through the null
// pointer would crash.
std::string NameOf(const ClipPtr& clip) { return clip ? clip->name() : std::string(); }

// Null clips are left out, so the result may be shorter than the input and later names move up: a
// clip, a null and another clip give two names, the last at index 1.
std::vector<std::string> NamesOf(const std::vector<ClipPtr>& clips) {
    std::vector<std::string> out;
    for (const ClipPtr& clip : clips)
        if (clip) out.push_back(clip->name());
    return out;
}

// Copies the names field by field, so a clip added to the set also needs a line here or the
// controller's field keeps its default. Fields that hold several variants of a move go through
// NamesOf, single ones through NameOf.
void NameClips(game::HeroController& h, const HeroClipSet& c) {
    h.aniRunNormal = NameOf(c.aniRunNormal);
    h.aniRunMagnet = NameOf(c.aniRunMagnet);
    h.aniRunSkis = NameOf(c.aniRunSkis);
    h.aniRunSkisMagnet = NameOf(c.aniRunSkisMagnet);
    h.aniRunRocket = NameOf(c.aniRunRocket);
    h.aniRunRocketMagnet = NameOf(c.aniRunRocketMagnet);
    h.aniRunJumper = NameOf(c.aniRunJumper);
    h.aniRunCable = NameOf(c.aniRunCable);
    h.aniRunCableMagnet = NameOf(c.aniRunCableMagnet);
    h.aniRunBonus = NameOf(c.aniRunBonus);
    h.aniJumpNormal = NamesOf(c.aniJumpNormal);
    h.aniJumpMagnet = NamesOf(c.aniJumpMagnet);
    h.aniJumpSkis = NamesOf(c.aniJumpSkis);
    h.aniJumpSkisMagnet = NamesOf(c.aniJumpSkisMagnet);
    h.aniJumpPower = NamesOf(c.aniJumpPower);
    h.aniJumpMagnetPower = NamesOf(c.aniJumpMagnetPower);
    h.aniJumpSkisPower = NamesOf(c.aniJumpSkisPower);
    h.aniJumpSkisMagnetPower = NamesOf(c.aniJumpSkisMagnetPower);
    h.aniDownNormal = NamesOf(c.aniDownNormal);
    h.aniDownMagnet = NamesOf(c.aniDownMagnet);
    h.aniDownSkis = NamesOf(c.aniDownSkis);
    h.aniDownSkisMagnet = NamesOf(c.aniDownSkisMagnet);
    h.aniLeftNormal = NameOf(c.aniLeftNormal);
    h.aniRightNormal = NameOf(c.aniRightNormal);
    h.aniLeftMagnet = NameOf(c.aniLeftMagnet);
    h.aniRightMagnet = NameOf(c.aniRightMagnet);
    h.aniLeftSkis = NameOf(c.aniLeftSkis);
    h.aniRightSkis = NameOf(c.aniRightSkis);
    h.aniLeftSkisMagnet = NameOf(c.aniLeftSkisMagnet);
    h.aniRightSkisMagnet = NameOf(c.aniRightSkisMagnet);
    h.aniLeftRocket = NameOf(c.aniLeftRocket);
    h.aniRightRocket = NameOf(c.aniRightRocket);
    h.aniLeftRocketMagnet = NameOf(c.aniLeftRocketMagnet);
    h.aniRightRocketMagnet = NameOf(c.aniRightRocketMagnet);
    h.aniLeftCable = NamesOf(c.aniLeftCable);
    h.aniRightCable = NamesOf(c.aniRightCable);
    h.aniLeftCableMagnet = NamesOf(c.aniLeftCableMagnet);
    h.aniRightCableMagnet = NamesOf(c.aniRightCableMagnet);
    h.aniLeftSkisWall = NameOf(c.aniLeftSkisWall);
    h.aniRightSkisWall = NameOf(c.aniRightSkisWall);
    h.aniLeftSkisWallMagnet = NameOf(c.aniLeftSkisWallMagnet);
    h.aniRightSkisWallMagnet = NameOf(c.aniRightSkisWallMagnet);
    h.aniFallNormal = NameOf(c.aniFallNormal);
    h.aniFallMagnet = NameOf(c.aniFallMagnet);
    h.aniFallSkis = NameOf(c.aniFallSkis);
    h.aniFallSkisMagnet = NameOf(c.aniFallSkisMagnet);
    h.aniFallRocket = NameOf(c.aniFallRocket);
    h.aniFallJumper = NameOf(c.aniFallJumper);
    h.aniFallCable = NameOf(c.aniFallCable);
    h.aniDieFront = NameOf(c.aniDieFront);
    h.aniDieBack = NameOf(c.aniDieBack);
    h.aniDieBackScene = NameOf(c.aniDieBackScene);
    h.aniDieCatch = NameOf(c.aniDieCatch);
    h.aniMoveUp = NameOf(c.aniMoveUp);
    h.aniDriver = NameOf(c.aniDriver);
    h.aniMoveDown = NameOf(c.aniMoveDown);
    h.aniCallSkis = NameOf(c.aniCallSkis);
    h.aniSideLeft = NameOf(c.aniSideLeft);
    h.aniSideRight = NameOf(c.aniSideRight);
    h.aniIdleMenu = NameOf(c.aniIdleMenu);
    h.aniActionMenu = NameOf(c.aniActionMenu);
    h.aniOhNoMenu = NameOf(c.aniOhNoMenu);
}

// Shared by every runner: a lane (5 units) in 0.2 s, a plain jump 2.6 high
// that rises at 10 units per second and is in the air for about 0.7 s.
void Tune(game::HeroController& h) {
    h.moveLeftRight = 5;
    // The times stated above come out when the speeds are multiplied by this factor: 12.5 * 2 = 25
    // units per second crosses a 5-unit lane in 0.2 s, and 5 * 2 = 10 is the rise of the plain
    // jump. Changing it alters the feel of both moves.
    h.numSpeedAct = 2;
    h.speedMoveLeftRight = 12.5f;
    h.speedMoveBack = 10;
    h.jumpNormalHeight = 2.6f;
    h.speedJumpNormal = 5;
    h.jumpPowerHeight = 5.5f;
    h.speedJumpPower = 6;
    h.jumpRocketHeight = 14;
    h.speedJumpRocket = 5;
    h.jumpJumperHeight = 16;
    h.speedJumpJumper = 8;
    h.jumpCableHeight = 10;
    h.speedJumpCable = 5;
    h.jumpBonusHeight = 10;
    h.speedJumpBonus = 5;
    h.balloonHeight = 100;
    h.speedBalloonFly = 8;
}

// The balloon a runner carries: its basket just over the head, the runner
// hanging below it by the hands.
engine::ObjectTemplate CarriedBalloon() {
    return engine::ObjectTemplate("HotAirBalloon", [](engine::SceneObject& root) {
        engine::SceneObject* mesh = engine::World::CreateObject("Mesh", &root);
        // The root's origin is at the runner's feet, so the mesh starts 0.3 above the head.
        mesh->transform().SetLocalPosition({0, kHeroHeight + 0.3f, 0});
        look::AddModel(*mesh, "carried:balloon", look::BalloonParts(1.7f));
    });
}

}  // namespace

engine::ObjectTemplate HeroTemplate(const CharacterEntry& entry) {
    // Skeleton and clips depend on the entry's proportions and are built once per template. The
    // builder holds the clips through a shared pointer, so all runners made from the template use
    // one set, while entry and skeleton are copied into it and need nothing from the catalogue
    // later.
    const RigSkeleton skeleton(entry.proportions);
    auto clips = std::make_shared<const HeroClipSet>(BuildHeroClips(skeleton));
    return engine::ObjectTemplate("Hero" + entry.idHero, [entry, skeleton,
                                                          clips](engine::SceneObject& root) {
        const int heroLayer = engine::Layers::Register("KVT-Hero");
        auto* body = root.AddComponent<engine::Rigidbody>();
        // With its rotation frozen the body stays upright in collisions, and with z frozen physics
        // doesn't push the runner along the track.
        body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionZ);
        // Interpolation smooths the drawn position between physics steps, which otherwise shows as
        // jitter when frames and steps don't line up.
        body->SetInterpolate(true);

        engine::SceneObject* volume = engine::World::CreateObject("Collider", &root);
        volume->transform().SetLocalPosition({0, kHeroHeight * 0.5f, 0});
        // A unit box is sized through the child's scale: 1.2 wide, the hero's height, 1 deep. As
        // its centre is at half that height, its bottom meets the root's origin. It takes no
        // account of the entry's proportions, so runners of different build collide alike.
        volume->transform().SetLocalScale({1.2f, kHeroHeight, 1.0f});
        volume->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});

        // An empty object that marks the middle of the body; the controller gets it below as its
        // point for ray checks.
        engine::SceneObject* ray = engine::World::CreateObject("PointCheckRay", &root);
        ray->transform().SetLocalPosition({0, kHeroHeight * 0.5f, 0});

        engine::SceneObject* model = engine::World::CreateObject("Model", &root);
        // The scale is set on this child and not on the root, so collider and ray point, its
        // siblings, keep their sizes in track units.
        model->transform().SetLocalScale(glm::vec3(kModelScale));
        BuildHumanoidRig(*model, skeleton, entry.look);
        auto* animation = model->AddComponent<engine::Animation>();
        // The clips go on the object that carries the rig, and the controller is later given this
        // same Animation together with the names from the same set.
        clips->AddTo(*animation);

        auto* hero = root.AddComponent<game::HeroController>();
        hero->idHero = entry.idHero;
        hero->codeBody = entry.codeBody;
        hero->costHero = entry.costHero;
        hero->noteHero = entry.noteHero;
        hero->iconSale = SaleBadgeFor("Hero", entry.idHero);
        hero->myCollider = volume;
        hero->pointCheckRay = ray;
        hero->aniHero = animation;
        Tune(*hero);
        NameClips(*hero, *clips);
        // This stores a template, not an object, so building a runner doesn't create a balloon
        // yet.
        hero->balloonCopy = CarriedBalloon();

        auto* blob = root.AddComponent<engine::BlobShadow>();
        auto* shadow = root.AddComponent<game::ShadowFixed>();
        shadow->shadow = blob;
        // The shadow follows the runner's build: default shoulders give a radius of 0.9, shoulders
        // 10% wider give 0.99.
        shadow->radius = 0.9f * entry.proportions.shoulderWidth / RigProportions{}.shoulderWidth;
        // This comes last because it reaches the children that exist at this point. A child added
        // after it would not get the hero layer from this call.
        root.SetLayerRecursively(heroLayer);
    });
}

// Gives one template per entry, in catalogue order. Each call builds the clips of all characters
// again, so the result is worth keeping.
std::vector<engine::ObjectTemplate> HeroTemplates() {
    std::vector<engine::ObjectTemplate> out;
    for (const CharacterEntry& entry : CharacterCatalogue()) out.push_back(HeroTemplate(entry));
    return out;
}

}  // namespace velmora::content
