/*
 * Prepares the chaser's skeleton and clips once, then returns a template that builds a chaser
 * around them. The root carries the controller, while the child figure carries the scaled rig and
 * the animation that the controller drives by clip name.
 */
#include "content/scenes/chaser_template.h"

#include <memory>

#include "content/characters/chaser_clip_set.h"
#include "content/characters/humanoid_rig.h"
#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/gameplay/enemy_controller.h"

namespace velmora::content {
namespace {

// Applied to the figure alone, so the root that holds the controller keeps its own scale.
constexpr float kModelScale = 1.6f;
// A uniform the runner's colours never use.
constexpr RigLook kUniform{{206, 160, 120, 255},
                           {40, 30, 25, 255},
                           {40, 60, 120, 255},
                           {30, 35, 60, 255},
                           {20, 20, 20, 255}};

}  // namespace

engine::ObjectTemplate ChaserTemplate() {
    const RigSkeleton skeleton(ChaserProportions());
    auto clips = std::make_shared<const ChaserClipSet>(BuildChaserClips(skeleton));
    // The skeleton is copied into the lambda and the clips are held by a shared pointer, so both
    // outlive this call and chasers made from the template use one clip set.
    return engine::ObjectTemplate("Chaser", [skeleton, clips](engine::SceneObject& root) {
        // The clips animate the figure's rig by paths from the root.
        engine::SceneObject* figure = engine::World::CreateObject("Figure", &root);
        figure->transform().SetLocalScale(glm::vec3(kModelScale));
        BuildHumanoidRig(*figure, skeleton, kUniform);
        auto* animation = figure->AddComponent<engine::Animation>();
        clips->AddTo(*animation);
        auto* chaser = root.AddComponent<game::EnemyController>();
        chaser->aniEnemy = animation;
        // The controller gets names, not clips, so they are read from the same set that was just
        // added to the animation.
        chaser->aniRun = clips->aniRun->name();
        chaser->aniJump = clips->aniJump->name();
        chaser->aniFall = clips->aniFall->name();
        chaser->aniStan = clips->aniStan->name();
        chaser->aniAttack = clips->aniAttack->name();
        chaser->aniIdleStart = clips->aniIdleStart->name();
        chaser->pointZNear = -3.2f;
        chaser->pointZFar = -16;
        chaser->pointX = 0;
    });
}

}  // namespace velmora::content
