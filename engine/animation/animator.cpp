/*
 * Runs the states of a shared controller, with one clip binding per state and a list of pending
 * triggers. Enter makes a state current and binds its clip; Advance moves the time, gathers
 * events, writes the pose and then asks DueTransition whether to leave. Events of the old and the
 * new state are held until the last write and dispatched together. Triggers are stored by name
 * apart from the states, so they outlast state changes.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace velmora::engine {

namespace {
float LengthOf(const AnimatorStateDef& s) { return s.clip ? s.clip->length() : 0; }
WrapMode ModeOf(const AnimatorStateDef& s) {
    // Clamping applies to the sampled time only. time_ itself keeps growing, so a state without
    // loop can still reach an exit time above 1.
    return s.loop ? WrapMode::Loop : WrapMode::ClampForever;
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Bindings of the previous controller refer to other clips, so all are replaced. Pending
    // triggers are kept.
    bindings_.assign(controller_ ? controller_->states().size() : 0, ClipBinding{});
    current_ = -1;
    resetOnEnable_ = false;
    if (controller_) Enter(controller_->defaultState(), 0);
}

const AnimatorStateDef* Animator::current() const {
    if (!controller_ || current_ < 0) return nullptr;
    return &controller_->states()[static_cast<size_t>(current_)];
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimatorStateDef* s = current();
    return s ? s->name : kNone;
}

float Animator::normalizedTime() const {
    const AnimatorStateDef* s = current();
    if (!s) return 0;
    float length = LengthOf(*s);
    // A state without length counts as finished at once, so exit times up to 1 are already met.
    return length > 0 ? time_ / length : 1;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (controller_ && !controller_->UsesTrigger(trigger))
        log::Warn("animator on {}: no transition uses trigger {}", gameObject().name(), trigger);
    // A trigger is held at most once: firing it twice before it is consumed still allows one
    // transition.
    if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

bool Animator::TriggerSet(const std::string& trigger) const {
    // An empty name means the transition has no trigger condition, so it passes.
    return trigger.empty() || IsTriggerSet(trigger);
}

void Animator::ConsumeTrigger(const std::string& trigger) {
    if (!trigger.empty()) ResetTrigger(trigger);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    int index = controller_ ? controller_->IndexOf(state) : -1;
    if (index < 0) {
        log::Warn("animator on {}: no state {}", gameObject().name(), state);
        return false;
    }
    // Lets a Play made while disabled stand; otherwise the next enable would go back to the
    // default state.
    resetOnEnable_ = false;
    // Converts to seconds: 0.5 in a 3 second clip enters at 1.5, and a state without a clip enters
    // at 0.
    Enter(index, normalizedTime * LengthOf(controller_->states()[static_cast<size_t>(index)]));
    return true;
}

void Animator::Enter(int index, float time) {
    if (!controller_ || index < 0) return;
    // A controller may have grown states since it was set.
    if (bindings_.size() < controller_->states().size())
        bindings_.resize(controller_->states().size());
    current_ = index;
    time_ = time;
    justEntered_ = true;
    const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(index)];
    ClipBinding& binding = bindings_[static_cast<size_t>(index)];
    // A complete binding is reused on later visits; one with missing targets is looked up again,
    // as those objects may exist by now.
    if (s.clip && (!binding.bound() || binding.HasMissingTargets()))
        binding.Bind(*s.clip, gameObject());
}

const AnimatorTransition* Animator::DueTransition() const {
    // These are checked on their trigger alone, so an exit time does not delay them.
    for (auto& t : controller_->anyStateTransitions())
        if (!t.trigger.empty() && TriggerSet(t.trigger)) return &t;
    const AnimatorStateDef& s = *current();
    for (auto& t : s.transitions) {
        if (t.trigger.empty() && !t.hasExitTime) continue;  // never taken (Validate reports it)
        // When a transition has both conditions, both must hold; a trigger fired early stays set
        // until the exit time is reached.
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (TriggerSet(t.trigger)) return &t;
    }
    return nullptr;
}

void Animator::Advance(float deltaTime) {
    const AnimatorStateDef* s = current();
    if (!s) return;
    float from = time_;
    time_ += deltaTime * speed * s->speed;
    CollectClipEvents(s->clip, ModeOf(*s), from, time_, justEntered_, pendingEvents_);
    justEntered_ = false;
    // The state reaches its time before it is left, so a move that ends in a
    // transition ends on its last pose.
    Write();

    // One transition per frame: a trigger fired while a state is entered is
    // seen by the next state only on the next frame.
    if (const AnimatorTransition* t = DueTransition()) {
        int target = controller_->IndexOf(t->to);
        // An unknown target leaves the trigger set and the current state running.
        if (target >= 0) {
            // Time past the exit point carries over into the next state. With a 2 second clip,
            // exit time 0.5 and time_ at 1.1, the next state starts at 0.1. This must be computed
            // before Enter overwrites time_.
            float overshoot =
                t->hasExitTime ? std::max(0.0f, time_ - t->exitTime * LengthOf(*s)) : 0;
            ConsumeTrigger(t->trigger);
            Enter(target, overshoot);
            s = current();
            // Starts at 0 and not at the overshoot, so that events in the stretch jumped over are
            // collected too. Clearing justEntered_ afterwards keeps the next Advance from treating
            // the state as new again.
            CollectClipEvents(s->clip, ModeOf(*s), 0, time_, true, pendingEvents_);
            justEntered_ = false;
            Write();
        }
    }
    // A trigger set by one of these events is first seen on the next Advance, since this frame's
    // transition check is over.
    if (!pendingEvents_.empty()) DispatchClipEvents(*this, pendingEvents_);
}

void Animator::Write() {
    const AnimatorStateDef* s = current();
    if (s && s->clip)
        bindings_[static_cast<size_t>(current_)].Apply(*s->clip,
                                                       WrapTime(time_, LengthOf(*s), ModeOf(*s)));
}

void Animator::OnPlayerEnabled() {
    // Enter writes no pose, so the default state first shows with the next Advance.
    if (controller_ && (current_ < 0 || resetOnEnable_)) Enter(controller_->defaultState(), 0);
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    // Only a note for the next enable: state and time are left as they are until then.
    if (!keepStateOnDisable) resetOnEnable_ = true;
}

bool Animator::CallMethod(std::string_view method, const MethodArg& arg) {
    if (method == "SetTrigger") {
        SetTrigger(ArgString(arg));
        return true;
    }
    if (method == "ResetTrigger") {
        ResetTrigger(ArgString(arg));
        return true;
    }
    return AnimationPlayer::CallMethod(method, arg);
}

}  // namespace velmora::engine
