#pragma once
// Common base of the clip player (Animation) and the state machine
// (Animator): while active and enabled it is evaluated by AnimationSystem
// once a frame, after every Update and before LateUpdate.
#include "engine/animation/animation_update_mode.h"
#include "engine/core/component.h"

namespace velmora::engine {

class AnimationPlayer : public Component {
  public:
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    void OnEnable() override;
    void OnDisable() override;

    // Advances by `deltaTime` (already taken from the right clock) and
    // writes the pose; events go out after the pose is written.
    virtual void Advance(float deltaTime) = 0;

  protected:
    // Hook for subclasses, run after registration on every enable.
    virtual void OnPlayerEnabled() {}

  private:
    friend class AnimationSystem;
    bool inSystem_ = false;  // should be evaluated
    bool listed_ = false;    // has an entry in the system's list
};

}  // namespace velmora::engine
