/*
 * Plays clips by name from a list of states kept in ascending layer order. Play marks one state as
 * enabled; Advance then steps the enabled states, collects their events and writes their poses
 * through each state's binding. Events wait in a shared list until the poses of all layers are
 * written, then go out as one batch. A binding is looked up when its clip begins, or at the first
 * write if there is none yet.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace velmora::engine {

AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> clipData, std::string name,
                                   int layer) {
    if (!clipData) return nullptr;
    if (name.empty()) name = clipData->name();
    // Replacing destroys the old state with its time and speed, so pointers obtained earlier for
    // this name end here.
    RemoveClip(name);
    auto state = std::make_unique<AnimationState>(std::move(name), std::move(clipData), layer);
    AnimationState* raw = state.get();
    // The new state goes after those of its own layer: adding layer 1 to layers 0, 1, 2 puts it at
    // index 2. Within a layer, the clip added later is therefore written later.
    auto at = std::upper_bound(states_.begin(), states_.end(), layer,
                               [](int l, const auto& s) { return l < s->layer(); });
    states_.insert(at, std::move(state));
    return raw;
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Animation::Begin(AnimationState& state) {
    // Bones may be built after the clips were added, or models mounted
    // since: look them up again when something was missing.
    if (!state.binding_.bound() || state.binding_.HasMissingTargets())
        state.binding_.Bind(state.clip(), gameObject());
    // Set only for a stopped clip, so that calling Play on a running one does not fire the events
    // at its current time again.
    if (!state.enabled_) state.justStarted_ = true;
    state.enabled_ = true;
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    for (auto& s : states_)
        if (s.get() != state && s->layer() == state->layer() && s->enabled_) {
            s->enabled_ = false;
            s->time = 0;
        }
    Begin(*state);
    return true;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        s->time = 0;
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled_ = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::OnPlayerEnabled() {
    // States keep their enabled flag while the component is disabled; if one was playing, it goes
    // on from its kept time and the automatic clip is not started.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::Write(AnimationState& state, float sampleTime) {
    if (!state.binding_.bound()) state.binding_.Bind(state.clip(), gameObject());
    state.binding_.Apply(state.clip(), sampleTime);
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s->enabled_) Write(*s, WrapTime(s->time, s->length(), s->effectiveWrapMode()));
}

void Animation::Advance(float deltaTime) {
    for (auto& owned : states_) {
        AnimationState& s = *owned;
        if (!s.enabled_) continue;
        const float length = s.length();
        const WrapMode mode = s.effectiveWrapMode();
        const float from = s.time;
        s.time += deltaTime * s.speed;
        // Tested on the raw time, before wrapping. At negative speed the end is 0, so a play-once
        // clip run backwards needs its time set above 0 first.
        const bool ended =
            mode == WrapMode::Once && (s.speed >= 0 ? s.time >= length : s.time <= 0);
        CollectClipEvents(s.sharedClip(), mode, from, s.time, s.justStarted_ || from == 0,
                          pendingEvents_);
        s.justStarted_ = false;
        Write(s, WrapTime(s.time, length, mode));
        // The rewind follows the write, so the bones hold the last pose while the next Play starts
        // from 0.
        if (ended) {
            s.enabled_ = false;
            s.time = 0;
        }
    }
    // Handlers may call AddClip or RemoveClip on this object, which would invalidate the loop over
    // states_ if they ran inside it.
    if (!pendingEvents_.empty()) DispatchClipEvents(*this, pendingEvents_);
}

}  // namespace velmora::engine
