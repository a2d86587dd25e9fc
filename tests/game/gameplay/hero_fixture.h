/*
 * Builds the small world the runner tests share and advances it frame by frame. SetUp registers
 * the layers and fixes gravity, which has to come before Box or Runner looks a layer up by name.
 * Runner assembles the hero, wires a HeroController to its parts, gives its clip fields matching
 * clips through NameAll and publishes the object as Modules::mainCharacter. RunningHero adds the
 * street and starts the run; a test then steps on with FramesUntil and reads positions with At.
 */
#pragma once
// A runner as the character templates build it, on a flat street: a dynamic
// body with its volume on the child "Collider" (a unit box scaled to 1 x 2 x
// 1, so local y -0.5 is the soles), a ray point at the waist, and an
// animation holding one clip per clip field, each of a known length.
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/hero_controller.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace velmora::game::testing {

class HeroFixture : public GameplayFixture {
  protected:
    static constexpr float kClipLength = 1.5f;  // clip seconds, before the speed

    void SetUp() override {
        GameplayFixture::SetUp();
        for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain", "KVT-Night"})
            engine::Layers::Register(layer);
        engine::Physics::SetGravity({0, -9.81f, 0});
    }

    // A solid box of the given size whose top is at `top`, centred on x, z.
    engine::SceneObject* Box(const std::string& name, glm::vec3 size, float x, float top, float z,
                             const char* layer = "KVT-Terrain") {
        engine::SceneObject* o = engine::World::CreateObject(name);
        o->SetLayer(engine::Layers::NameToLayer(layer));
        // The position is the box's centre: a box 1 high with its top at 11 sits at 10.5 and has
        // its underside at 10.
        o->transform().SetPosition({x, top - size.y * 0.5f, z});
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }

    // The default width reaches from x -8 to 8: the lanes at -5, 0 and 5 have ground, a runner two
    // lanes out at 10 has none.
    engine::SceneObject* Street(float width = 16) {
        return Box("Street", {width, 1, 400}, 0, 0, 0);
    }

    static void AddClip(engine::Animation& animation, const std::string& name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(length);
        animation.AddClip(clip, name);
    }
    static void Name(ClipName& field, engine::Animation& a, const std::string& name) {
        field = name;
        AddClip(a, name, kClipLength);
    }
    // A list field gets a single name, so whichever entry the controller picks, the clip is known.
    static void Name(ClipNameList& field, engine::Animation& a, const std::string& name) {
        field = {name};
        AddClip(a, name, kClipLength);
    }

    HeroController* Runner(glm::vec3 at = glm::vec3(0.0f)) {
        engine::SceneObject* hero = engine::World::CreateObject("Hero");
        hero->SetLayer(engine::Layers::NameToLayer("KVT-Hero"));
        hero->transform().SetPosition(at);
        auto* body = hero->AddComponent<engine::Rigidbody>();
        // The body can move in x and y but neither turn over on an impact nor be pushed along the
        // track.
        body->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionZ);
        body->SetInterpolate(true);
        engine::SceneObject* volume = engine::World::CreateObject("Collider", hero);
        // Copies the hero's layer, so that has to be set first.
        volume->SetLayer(hero->layer());
        volume->transform().SetLocalPosition({0, 1, 0});
        volume->transform().SetLocalScale({1, 2, 1});
        volume->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        engine::SceneObject* ray = engine::World::CreateObject("PointCheckRay", hero);
        ray->transform().SetLocalPosition({0, 1, 0});
        auto* animation = hero->AddComponent<engine::Animation>();
        auto* h = hero->AddComponent<HeroController>();
        h->myCollider = volume;
        h->pointCheckRay = ray;
        h->aniHero = animation;
        NameAll(*h, *animation);
        Modules::mainCharacter = hero;
        return h;
    }

    // The names are distinct so that the clip played can be told apart. A clip field added to the
    // controller needs a line here too, or the animation holds no clip for it.
    static void NameAll(HeroController& h, engine::Animation& a) {
        Name(h.aniRunNormal, a, "runNormal");
        Name(h.aniRunMagnet, a, "runMagnet");
        Name(h.aniRunSkis, a, "runSkis");
        Name(h.aniRunSkisMagnet, a, "runSkisMagnet");
        Name(h.aniRunRocket, a, "runRocket");
        Name(h.aniRunRocketMagnet, a, "runRocketMagnet");
        Name(h.aniRunJumper, a, "runJumper");
        Name(h.aniRunCable, a, "runCable");
        Name(h.aniRunCableMagnet, a, "runCableMagnet");
        Name(h.aniRunBonus, a, "runBonus");
        Name(h.aniJumpNormal, a, "jumpNormal");
        Name(h.aniJumpMagnet, a, "jumpMagnet");
        Name(h.aniJumpSkis, a, "jumpSkis");
        Name(h.aniJumpSkisMagnet, a, "jumpSkisMagnet");
        Name(h.aniJumpPower, a, "jumpPower");
        Name(h.aniJumpMagnetPower, a, "jumpMagnetPower");
        Name(h.aniJumpSkisPower, a, "jumpSkisPower");
        Name(h.aniJumpSkisMagnetPower, a, "jumpSkisMagnetPower");
        Name(h.aniDownNormal, a, "downNormal");
        Name(h.aniDownMagnet, a, "downMagnet");
        Name(h.aniLeftNormal, a, "leftNormal");
        Name(h.aniRightNormal, a, "rightNormal");
        Name(h.aniLeftRocket, a, "leftRocket");
        Name(h.aniRightRocket, a, "rightRocket");
        Name(h.aniFallNormal, a, "fallNormal");
        Name(h.aniFallRocket, a, "fallRocket");
        Name(h.aniFallJumper, a, "fallJumper");
        Name(h.aniDieFront, a, "dieFront");
        Name(h.aniDieBack, a, "dieBack");
        Name(h.aniDieBackScene, a, "dieBackScene");
        Name(h.aniDieCatch, a, "dieCatch");
        Name(h.aniSideLeft, a, "sideLeft");
        Name(h.aniSideRight, a, "sideRight");
        Name(h.aniIdleMenu, a, "idleMenu");
        Name(h.aniMoveUp, a, "balloonUp");
        Name(h.aniDriver, a, "balloonDriver");
        Name(h.aniMoveDown, a, "balloonDown");
    }

    // A runner standing on the street with the run started.
    HeroController* RunningHero() {
        Street();
        // Starts 0.02 above the street so the volume does not overlap it. The 5 frames below are
        // 0.1 s, in which a free fall covers about 0.05, enough to touch down before ReStart.
        HeroController* h = Runner({0, 0.02f, 0});
        Steps(5);
        h->ReStart();
        Steps(20);
        return h;
    }

    // Returned by value, so a height kept from before a frame can be compared with the one after
    // it.
    static glm::vec3 At(const HeroController* h) { return h->transform().position(); }

    // Frames until `done`, at most `limit`; -1 when it never happened.
    template <class Fn>
    static int FramesUntil(Fn done, int limit = 600) {
        // The world steps before the condition is tested, so at least one frame passes and a
        // condition that already holds gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace velmora::game::testing
