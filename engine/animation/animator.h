#pragma once
// Runs an AnimatorController on an object (dialogs, panels, the camera's
// menu move, the count-down number).
//
// Triggers stay set until a transition consumes them or ResetTrigger clears
// them. Each frame the current state's time advances (scaled or unscaled
// time by updateMode) and its clip is written; then at most one transition is
// taken (any-state ones first, then the state's own in order) and the new
// state's clip is written at its start. Events of the clips call methods by name on this object.
// Disabling freezes the pose; enabling again starts over from the default
// state unless keepStateOnDisable. Triggers survive both.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_binding.h"
#include "engine/animation/clip_events.h"

namespace velmora::engine {

class Animator : public AnimationPlayer {
  public:
    float speed = 1;
    bool keepStateOnDisable = false;

    // Starts the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // "SetTrigger" and "ResetTrigger" (string), for code that knows the
    // animated object only as an object.
    bool CallMethod(std::string_view method, const MethodArg& arg) override;
    bool IsTriggerSet(std::string_view trigger) const;

    // Jumps to a state at a normalized time; false when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);

    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // "" before a controller is set.
    const std::string& currentStateName() const;
    float stateTime() const { return time_; }
    // Time in the current state over its clip's length (1 for an empty state).
    float normalizedTime() const;

    void Advance(float deltaTime) override;

  protected:
    void OnPlayerEnabled() override;
    void OnDisable() override;

  private:
    const AnimatorStateDef* current() const;
    void Enter(int index, float time);
    void Write();
    const AnimatorTransition* DueTransition() const;
    bool TriggerSet(const std::string& trigger) const;
    void ConsumeTrigger(const std::string& trigger);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ClipBinding> bindings_;  // one per state
    std::vector<std::string> triggers_;
    std::vector<PendingEvent> pendingEvents_;
    int current_ = -1;
    float time_ = 0;
    bool justEntered_ = false;
    bool resetOnEnable_ = false;
};

}  // namespace velmora::engine
