/*
 * Connects a component to its owner and to the timers and routines that World keeps for all
 * components. Every timer and routine is filed under `this`, which is how the cancel, query and
 * stop calls find a component's own entries. The owner must be set before transform, name or
 * StartRoutine is used, as they dereference it unchecked.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace velmora::engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // While a build is open the change is only queued, so hooks do not run on a half-built object;
    // otherwise it is synced at once.
    if (World::State().buildDepth > 0)
        World::State().buildDirty.push_back(this);
    else
        World::SyncComponent(*this);
}

// The base knows no names, so an override can fall back to this for the ones it does not handle.
bool Component::CallMethod(std::string_view, const MethodArg&) { return false; }

// Due times are absolute: a delay of 2 at time 10 is due at 12. The period of -1 marks a timer
// that does not repeat.
void Component::Invoke(std::string_view method, float delay) {
    World::Timers().Schedule(this, method, Time::time + delay, -1, nullptr);
}

void Component::Invoke(std::string_view method, float delay, std::function<void()> action) {
    World::Timers().Schedule(this, method, Time::time + delay, -1, std::move(action));
}

// A negative period is raised to 0, since a negative one would read as a single shot.
void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    World::Timers().Schedule(this, method, Time::time + delay, period < 0 ? 0 : period, nullptr);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period,
                                std::function<void()> action) {
    World::Timers().Schedule(this, method, Time::time + delay, period < 0 ? 0 : period,
                             std::move(action));
}

void Component::CancelInvoke() { World::Timers().Cancel(this); }
void Component::CancelInvoke(std::string_view method) { World::Timers().Cancel(this, method); }
bool Component::IsInvoking() const { return World::Timers().Has(this); }
bool Component::IsInvoking(std::string_view method) const {
    return World::Timers().Has(this, method);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like an engine's coroutines: a routine cannot start on an inactive object.
    if (!owner_->activeInHierarchy()) return {};
    return World::Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, such as StartRoutine returns for an inactive object, is ignored.
    if (handle.state()) World::Routines().Stop(this, handle.state());
}

void Component::StopAllRoutines() { World::Routines().Stop(this); }

}  // namespace velmora::engine
