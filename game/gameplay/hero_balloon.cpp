// The balloon ride: take-off clip, the climb to the next scene, the fall and
// the landing clip that hands the run back.
#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/hero_controller.h"
#include "game/gameplay/high_items_controller.h"
#include "game/gameplay/panel_show_use_item.h"
#include "game/state/modules.h"
#include "game/track/change_height_fog.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {
namespace {

ChangeHeightFog* CameraFog() {
    CameraController* camera = CameraController::Main();
    return camera ? camera->gameObject().GetComponent<ChangeHeightFog>() : nullptr;
}

// Lowers the pitch by 70 degrees a second until the camera is level. Angles above 180 become
// negative first, so 350 reads as -10 and clamps to 0 in one call instead of counting down from
// 350.
void LowerCameraPitch() {
    CameraController* camera = CameraController::Main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    glm::vec3 e = t.eulerAngles();
    if (e.x > 180) e.x -= 360;
    e.x = std::max(0.0f, e.x - 70 * engine::Time::deltaTime);
    t.SetEulerAngles(e);
}

}  // namespace

void HeroController::StartBalloon(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    RemoveEffectItemFly();
    ResetStatus();
    Modules::distanceEnemy = 2;
    // In flyScene, OnTriggerEnter takes no pickups, while OnCollisionEnter still runs and sends a
    // floor contact to LandBalloon.
    Modules::statusGame = StatusGame::flyScene;
    SetAniAddBalloon();
    if (CameraController* camera = CameraController::Main()) camera->UpdateDeltaPoint({0, 3, 0});
    if (HighItemsController* stream = HighItemsController::Instance()) stream->ResetAllItems();
}

void HeroController::SetAniAddBalloon() {
    EndPoweredFlights();
    Modules::useJumper = false;
    SetAniAfterFall();
    // The balloonUp tag is what BalloonPhases looks for once this clip has ended; only then does
    // FlyBalloon start the climb.
    CallAniNew(aniMoveUp, TypeAniRun::balloonUp, false, 1, 0, -1);
}

void HeroController::FlyBalloon() {
    checkFalling = false;
    CameraResetTimeFollow();
    speedFlying = numSpeedAct * speedBalloonFly;
    if (engine::Rigidbody* rb = body()) {
        // A kinematic body without gravity leaves the height to RunFlyBalloon, which sets the
        // position itself. SetFallBalloon hands the body back to physics.
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        rb->SetInterpolate(false);
    }
    mesFlyBalloon = true;
    if (ChangeHeightFog* fog = CameraFog()) fog->SetEnabled(true);
    runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon) return;
    const glm::vec3 p = position();
    const float step = speedFlying * engine::Time::deltaTime;
    // The last step snaps to the exact height. With a height of 40, a runner at 39.8 and a step of
    // 0.5 lands on 40, so the test below fails and the hang begins.
    const float y = balloonHeight - p.y <= step ? balloonHeight : p.y + step;
    SetPosition({p.x, y, 0.0f});
    if (y < balloonHeight) {
        LowerCameraPitch();
        return;
    }
    // isFlying doubles as a latch: the scene is laid on the first frame at full height and not
    // again while the runner hangs there.
    if (!isFlying) {
        // The next scene is laid while the runner is up in the sky.
        if (TerrainController* track = TerrainController::Active()) track->SetNewScene(-1);
        isFlying = true;
    }
    runTimeFlying += engine::Time::deltaTime;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
    RemoveSpeedSlow();
    // OnCollisionEnter ignores a floor contact unless checkFalling is set, so without this the
    // balloon would never land. The phase stays flyScene until the landing clip is over.
    checkFalling = true;
    isFlying = false;
    mesFlyBalloon = false;
    SetRigibodyNormal();
    if (CameraController* camera = CameraController::Main()) camera->ResetDeltaPoint();
}

void HeroController::LandBalloon(engine::SceneObject* ground) {
    HandleOnTerrain();
    // Comes after HandleOnTerrain, which goes back to the run clip and would otherwise replace the
    // landing clip.
    CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false, 1, 0, -1);
    if (engine::SceneObject* balloon = myHotAirBalloon.Get()) {
        balloon->SetParent(ground, true);
        Invoke("DestroyBalloon", 3);
    }
    if (ChangeHeightFog* fog = CameraFog()) {
        fog->ResetValue();
        fog->SetEnabled(false);
    }
}

void HeroController::BalloonPhases() {
    engine::Animation* animation = aniHero.Get();
    // Each phase ends when its clip stops. Without an animation component nothing is waited for,
    // and the phase moves on at once.
    if (animation && animation->isPlaying()) return;
    if (mesAniRunNow == TypeAniRun::balloonDown) {
        SetReturnRunBasic(true);
        Modules::statusGame = StatusGame::play;
    } else if (mesAniRunNow == TypeAniRun::balloonUp) {
        CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1, 0, Modules::maxSpeedAni);
        FlyBalloon();
    }
}

}  // namespace velmora::game
