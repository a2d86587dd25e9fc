#pragma once
// Fires an idle animation trigger at random intervals, but only while the
// object and the main page are on screen.
#include <glm/glm.hpp>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace velmora::game {

class CallAniRandom : public engine::Component {
  public:
    engine::Ref<engine::Animator> myAnimator;
    std::string nameTrigger = "TriPlay";
    glm::vec2 timeRandom{1.0f, 5.0f};

    void Start() override;
    void PlayAnimation();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ScheduleNext();
};

}  // namespace velmora::game
