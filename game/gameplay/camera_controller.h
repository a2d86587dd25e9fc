#pragma once
// On the run camera. In the menu an editor-made animation moves it; once
// that animation reaches "CameraMenuRun" the component takes over and every
// frame eases the camera towards the followed object (normally the runner)
// plus a fixed offset and angle. Under a ceiling the height offset shrinks as
// the runner climbs, so the camera stays below it.
//
// The runner steers it through timeFollow and the calls below. A camera
// without a menu animation (aniCamera unset) is handed over at the first
// poll; other animators on the camera's object (the main page's) play no
// part in the hand-over.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::engine {
class Animator;
}

namespace velmora::game {

class CameraController : public engine::Component {
  public:
    float timeFollow = 0.25f;
    glm::vec3 originPoint{0.0f};
    glm::vec3 originAngle{0.0f};
    float heightBasic = -1;
    float heightUnder = -20.7f;
    float numConver = 2.5f;
    float heightMaxAllow = 15;
    // The camera's own menu animation, disabled once it reaches the run pose.
    ComponentRef<engine::Animator> aniCamera;

    // The camera of the run, if any.
    static CameraController* Main();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void CallStart();
    void ResetPointAngle();
    void ResetTimeFollow() { timeFollow = originTimeFollow; }
    void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
    void UpdateDeltaPoint(const glm::vec3& addMore) { deltaPoint += addMore; }
    void SetObjectFollow(engine::SceneObject* newObject) { objectFollow = newObject; }
    void SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay,
                       float newTimeFollow);
    void StartAllowFollow() { allowFollow = true; }
    void CheckDoneAnimation();
    // Still looking for the menu animation to reach the run pose.
    bool waitingForMenu() const { return recheckIn_ >= 0 || IsInvoking("CheckDoneAnimation"); }

    float originTime() const { return originTimeFollow; }
    bool following() const { return mesStartFollow; }
    const glm::vec3& offset() const { return deltaPoint; }
    engine::SceneObject* followed() const { return objectFollow.Get(); }

  private:
    float originTimeFollow = 0.25f;
    glm::vec3 originDeltaPoint{0.0f};
    glm::vec3 deltaPoint{0.0f};
    glm::vec3 deltaAngle{0.0f};
    bool mesStartFollow = false;
    glm::vec3 velocityPoint{0.0f};
    glm::vec3 velocityRotate{0.0f};
    ObjectRef objectFollow;
    bool allowFollow = true;
    float recheckIn_ = -1;  // seconds to the next look at the menu animation
};

// Critically damped ease of `current` towards `target` over about
// `smoothTime` seconds; never passes the target (it stops on it, at rest).
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

}  // namespace velmora::game
