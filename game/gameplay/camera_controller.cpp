/*
 * Hands the camera over from its menu animation and then eases it after the followed object each
 * frame. OnEnable and CallStart schedule CheckDoneAnimation, which repeats until the animation has
 * ended and then sets target and offset. Update follows only while both mesStartFollow and
 * allowFollow hold, so a fixed shot can suspend the follow without losing its target.
 */
#include "game/gameplay/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

CameraController* gMain = nullptr;

// Moves one axis by a damped spring step, with decay approximating exp(-x). From 1 to 0 at rest,
// with smoothTime 0.25 and dt 0.02, omega is 8, x is 0.16 and decay about 0.852, so the result is
// about 0.989 and the velocity about -1.09. The caller must keep the velocity between frames.
float SmoothDamp1(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that would pass the target ends on it, at rest.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    // With the clock stopped, both position and velocity stay as they are.
    if (deltaTime <= 0) return current;
    return {SmoothDamp1(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp1(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp1(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

CameraController* CameraController::Main() { return gMain; }

void CameraController::Awake() { gMain = this; }

void CameraController::OnDestroy() {
    // A newer camera may have taken the place already; its entry must survive this one's end.
    if (gMain == this) gMain = nullptr;
}

void CameraController::Start() {
    // Keeps the authored ease time, to which ResetTimeFollow and CallStart return.
    originTimeFollow = timeFollow;
    allowFollow = true;
}

void CameraController::OnEnable() {
    CancelInvoke();
    recheckIn_ = -1;
    Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::OnDisable() {
    CancelInvoke();
    recheckIn_ = -1;
}

bool CameraController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CheckDoneAnimation") {
        CheckDoneAnimation();
        return true;
    }
    if (method == "StartAllowFollow") {
        StartAllowFollow();
        return true;
    }
    if (method == "CallStart") {
        CallStart();
        return true;
    }
    if (method == "ResetTimeFollow") {
        ResetTimeFollow();
        return true;
    }
    return Component::CallMethod(method, arg);
}

void CameraController::CallStart() {
    // This also drops a StartAllowFollow still pending from SetPointAngle; allowFollow is set
    // directly below instead.
    CancelInvoke();
    recheckIn_ = -1;
    deltaPoint = glm::vec3(0.0f);
    deltaAngle = glm::vec3(0.0f);
    allowFollow = true;
    ResetPointAngle();
    timeFollow = originTimeFollow;
    Invoke("CheckDoneAnimation", 0.1f);
}

void CameraController::ResetPointAngle() {
    transform().SetPosition(originPoint);
    transform().SetEulerAngles(originAngle);
}

// Jumps to a fixed pose and holds it for timeStay seconds. newTimeFollow outlasts the hold, so the
// return to the target is eased with it too, until the ease time is reset.
void CameraController::SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle,
                                     float timeStay, float newTimeFollow) {
    timeFollow = newTimeFollow;
    allowFollow = false;
    transform().SetPosition(newPoint);
    transform().SetEulerAngles(newAngle);
    Invoke("StartAllowFollow", timeStay);
}

void CameraController::CheckDoneAnimation() {
    engine::Animator* animator = aniCamera.Get();
    if (animator && animator->enabled() && !animator->IsInState("CameraMenuRun")) {
        // Polled from Update: the menu waits here for as long as it is shown,
        // and a timer call by name would allocate every tenth of a second.
        recheckIn_ = 0.1f;
        return;
    }
    recheckIn_ = -1;
    objectFollow = Modules::mainCharacter;
    // An enabled animator would go on writing the pose that Update now sets.
    if (animator) animator->SetEnabled(false);
    // The authored pose serves twice: ResetPointAngle places the camera there, and from here on it
    // is the offset from the followed object.
    deltaPoint = originPoint;
    originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

void CameraController::Update() {
    // Below 0 means no poll is due. CheckDoneAnimation sets the countdown to 0.1 or -1, so each
    // expiry makes one look.
    if (recheckIn_ >= 0 && (recheckIn_ -= engine::Time::deltaTime) < 0) CheckDoneAnimation();
    engine::SceneObject* target = objectFollow.Get();
    if (!mesStartFollow || !target || !allowFollow) return;
    glm::vec3 d = deltaPoint;
    const glm::vec3 a = deltaAngle;
    const glm::vec3 at = target->transform().position();
    const HeroController* hero = target->GetComponent<HeroController>();
    const bool ceiling = !Modules::useJumper && !Modules::useRocket && !Modules::useCable &&
                         Modules::statusGame != StatusGame::flyScene && hero &&
                         !hero->hideMeshBonus && !Modules::allowUseHoverbike;
    if (ceiling) {
        // Picks the upper or lower floor by the runner's height. With the defaults, a runner at 4
        // is 5 above the floor at -1, so the offset drops by 5 / 2.5 = 2 and the camera has risen
        // 3 for those 5. From 14 upwards the full offset applies.
        const float ground = at.y < heightBasic ? heightUnder : heightBasic;
        if (at.y < ground + heightMaxAllow) d.y = deltaPoint.y - (at.y - ground) / numConver;
    }
    const float dt = engine::Time::deltaTime;
    engine::Transform& t = transform();
    t.SetPosition(SmoothDamp(t.position(), at + d, velocityPoint, timeFollow, dt));
    t.SetEulerAngles(SmoothDamp(t.eulerAngles(), target->transform().eulerAngles() + a,
                                velocityRotate, timeFollow, dt));
}

}  // namespace velmora::game
