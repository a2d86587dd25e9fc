#pragma once
// Animation events due in one step of a clip's running time, queued while
// the pose is written and sent once it is complete.
#include <memory>
#include <vector>

#include "engine/animation/wrap_mode.h"

namespace velmora::engine {

class AnimationClip;
class Component;

struct PendingEvent {
    std::shared_ptr<const AnimationClip> clip;  // keeps the event alive if the clip is removed
    size_t index = 0;
};

// Queues the events passed when running time moves from `from` to `to`
// (unwrapped seconds). `from` itself counts only when `includeFrom` (the
// first step after a start, so events at 0 fire).
void CollectClipEvents(const std::shared_ptr<const AnimationClip>& clip, WrapMode mode, float from,
                       float to, bool includeFrom, std::vector<PendingEvent>& out);

// Sends the queued events to the components of `owner`'s object, in order,
// stopping as soon as a handler deactivates or disables it. Clears `queue`.
void DispatchClipEvents(Component& owner, std::vector<PendingEvent>& queue);

}  // namespace velmora::engine
