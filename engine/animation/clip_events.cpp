/*
 * Finds the clip events that a step of unwrapped running time passes over, and later sends them as
 * messages. CollectClipEvents appends to a queue and calls no handlers; DispatchClipEvents then
 * walks that queue and empties it. Each entry holds the clip and an event index, so the event data
 * is read at dispatch.
 */
#include "engine/animation/clip_events.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/core/scene_object.h"

namespace velmora::engine {

namespace {
// A long stall must not fire a looping clip's events hundreds of times.
constexpr int kMaxCyclesPerStep = 4;

// The lower end is normally open and the upper end closed, so an event on the boundary between two
// steps belongs to the earlier one.
bool InWindow(float t, float lo, float hi, bool includeLo) {
    return (includeLo ? t >= lo : t > lo) && t <= hi;
}
}  // namespace

void CollectClipEvents(const std::shared_ptr<const AnimationClip>& clip, WrapMode mode, float from,
                       float to, bool includeFrom, std::vector<PendingEvent>& out) {
    if (!clip || clip->events().empty()) return;
    const auto& events = clip->events();
    if (to < from) std::swap(from, to);  // played backwards
    const float length = clip->length();
    const bool cyclic = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!cyclic) {
        // Once running time is past the end, both bounds clamp to length and the window is empty,
        // so an event at the very end does not repeat each step.
        float lo = std::clamp(from, 0.0f, length), hi = std::clamp(to, 0.0f, length);
        if (hi == lo && !includeFrom) return;
        for (size_t i = 0; i < events.size(); ++i)
            if (InWindow(events[i].time, lo, hi, includeFrom)) out.push_back({clip, i});
        return;
    }
    const float period = mode == WrapMode::PingPong ? 2 * length : length;
    int first = static_cast<int>(std::floor(from / period));
    // With length 1, a loop step from 0.5 to 100.5 visits cycles 0 to 4; the later cycles' events
    // are dropped.
    int last = std::min(static_cast<int>(std::floor(to / period)), first + kMaxCyclesPerStep);
    for (int cycle = first; cycle <= last; ++cycle) {
        float base = cycle * period;
        for (size_t i = 0; i < events.size(); ++i) {
            float at = base + events[i].time;
            if (InWindow(at, from, to, includeFrom)) out.push_back({clip, i});
            // The way back mirrors the event: with length 2, one at 0.5 is due at 0.5 and 3.5. An
            // event at exactly length sits on the turning point, where both times coincide, so it
            // is queued once.
            if (mode == WrapMode::PingPong && events[i].time < length) {
                float back = base + 2 * length - events[i].time;
                if (InWindow(back, from, to, includeFrom)) out.push_back({clip, i});
            }
        }
    }
}

void DispatchClipEvents(Component& owner, std::vector<PendingEvent>& queue) {
    for (size_t i = 0; i < queue.size(); ++i) {
        // Tested before each send because the previous handler may have disabled the owner; the
        // clear below then discards the unsent rest.
        if (!owner.isActiveAndEnabled()) break;
        const AnimationEvent& e = queue[i].clip->events()[queue[i].index];
        owner.gameObject().SendMessage(e.method, e.arg);
    }
    queue.clear();
}

}  // namespace velmora::engine
