/*
 * Builds the state graph as an indexed list: AddState appends states, the two per-state transition
 * calls attach edges to a state found by name, and any-state edges live in a list of their own.
 * Edges keep their target as a name, so a target may be added after the edge that leads to it.
 * Call Validate once the graph is complete, since that is where those names are checked.
 */
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"

namespace velmora::engine {

AnimatorStateDef& AnimatorController::AddState(std::string name,
                                               std::shared_ptr<const AnimationClip> clip, bool loop,
                                               float speed) {
    // Adding a known name updates that state in place, so names stay unique, its index holds and
    // its transitions survive.
    if (AnimatorStateDef* existing = Find(name)) {
        existing->clip = std::move(clip);
        existing->loop = loop;
        existing->speed = speed;
        return *existing;
    }
    // The struct has speed before loop, the reverse of the parameters. The returned reference
    // lasts only until the next new state, which may move the vector's storage.
    states_.push_back(AnimatorStateDef{std::move(name), std::move(clip), speed, loop, {}});
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int index = IndexOf(name);
    // An unknown name leaves the previous default in force.
    if (index >= 0)
        defaultState_ = index;
    else
        log::Warn("animator {}: no state {} to make the default", name_, name);
}

AnimatorStateDef* AnimatorController::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

int AnimatorController::IndexOf(std::string_view state) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return static_cast<int>(i);
    return -1;
}

void AnimatorController::AddTransition(std::string_view from, std::string to, std::string trigger) {
    if (AnimatorStateDef* s = Find(from))
        s->transitions.push_back(AnimatorTransition{std::move(to), std::move(trigger), false, 1});
    else
        log::Warn("animator {}: no state {} for a transition", name_, from);
}

void AnimatorController::AddExitTransition(std::string_view from, std::string to, float exitTime) {
    // The empty trigger leaves the exit time as the only condition.
    if (AnimatorStateDef* s = Find(from))
        s->transitions.push_back(AnimatorTransition{std::move(to), {}, true, exitTime});
    else
        log::Warn("animator {}: no state {} for a transition", name_, from);
}

void AnimatorController::AddAnyStateTransition(std::string to, std::string trigger) {
    anyState_.push_back(AnimatorTransition{std::move(to), std::move(trigger), false, 1});
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    for (auto& t : anyState_)
        if (t.trigger == trigger) return true;
    for (auto& s : states_)
        for (auto& t : s.transitions)
            if (t.trigger == trigger) return true;
    return false;
}

std::string AnimatorController::Validate() const {
    if (states_.empty()) return "animator " + name_ + " has no states";
    auto check = [&](const std::string& from, const AnimatorTransition& t) -> std::string {
        if (IndexOf(t.to) < 0) return "transition from " + from + " to unknown state " + t.to;
        // One condition is enough: an edge from AddExitTransition passes without a trigger, while
        // AddTransition with an empty trigger is reported here.
        if (t.trigger.empty() && !t.hasExitTime)
            return "transition from " + from + " to " + t.to + " has neither trigger nor exit time";
        return {};
    };
    for (auto& t : anyState_)
        if (auto e = check("any state", t); !e.empty()) return e;
    for (auto& s : states_)
        for (auto& t : s.transitions)
            if (auto e = check(s.name, t); !e.empty()) return e;
    return {};
}

}  // namespace velmora::engine
