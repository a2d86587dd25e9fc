#pragma once
// The authored state machine an Animator runs: states that each play a
// clip, and transitions taken on a trigger, at an exit time, or both.
// Shared between animators, immutable once built.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace velmora::engine {

struct AnimatorTransition {
    std::string to;
    // Empty: no trigger needed.
    std::string trigger;
    // When set, taken only once the state's normalized time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state
    float speed = 1;
    bool loop = false;  // otherwise the clip holds its last pose
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The first state added is the default (entry) state.
    AnimatorStateDef& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                               bool loop = false, float speed = 1);
    void SetDefaultState(std::string_view name);

    void AddTransition(std::string_view from, std::string to, std::string trigger);
    void AddExitTransition(std::string_view from, std::string to, float exitTime = 1);
    // Taken from whichever state is current (also from the target itself,
    // which restarts it), checked before the current state's own.
    void AddAnyStateTransition(std::string to, std::string trigger);

    const std::vector<AnimatorStateDef>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    int IndexOf(std::string_view state) const;  // -1 when unknown
    // Every trigger some transition listens to.
    bool UsesTrigger(std::string_view trigger) const;

    // Empty when every transition leads to a known state and can be taken;
    // otherwise the first fault, for content checks.
    std::string Validate() const;

  private:
    AnimatorStateDef* Find(std::string_view name);

    std::string name_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = -1;
};

}  // namespace velmora::engine
