/*
 * Start queues a valid routine with its owner and runs it to its first wait; RunDue later resumes
 * those whose wait, kept in the RoutineState shared with the routine, is over. Resumed code may
 * call back into Start or Stop, so running_ counts the nesting: while it is above 0 entries are
 * only marked as stopped, and Compact erases them once it is back at 0.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace velmora::engine {

namespace detail {
double ScaledNow() { return Time::time; }
double UnscaledNow() { return Time::unscaledTime; }
uint64_t FrameNow() { return Time::frameCount; }
}  // namespace detail

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    RoutineHandle handle(routine.SharedState());
    entries_.push_back(Entry{owner, owner, std::move(routine)});
    // Runs at once up to its first wait, as callers expect.
    Routine* r = &entries_.back().routine;
    ++running_;
    r->Resume();
    --running_;
    if (running_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Stop(const Component* owner) {
    for (auto& e : entries_)
        if (e.ownerKey == owner) e.stopped = true;
    if (running_ == 0) Compact();
}

void RoutineScheduler::Stop(const Component* owner, const RoutineState* state) {
    for (auto& e : entries_)
        if (e.ownerKey == owner && e.routine.Valid() && &e.routine.State() == state)
            e.stopped = true;
    if (running_ == 0) Compact();
}

bool RoutineScheduler::Ready(RoutineState& s, double scaledNow, double unscaledNow,
                             uint64_t frame) {
    if (s.resumeAtScaled >= 0 && scaledNow < s.resumeAtScaled) return false;
    if (s.resumeAtUnscaled >= 0 && unscaledNow < s.resumeAtUnscaled) return false;
    // After NextFrame in frame 7, a pass with frame 7 is refused and one with frame 8 may resume.
    if (s.resumeAfterFrame > 0 && frame <= s.resumeAfterFrame) return false;
    if (s.condition && !s.condition()) return false;
    return true;
}

void RoutineScheduler::RunDue(double scaledNow, double unscaledNow, uint64_t frame) {
    // Routines started during the pass lie beyond this count; Start has already run them to their
    // first wait.
    const size_t count = entries_.size();
    ++running_;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (!entries_[i].owner) {
            entries_[i].stopped = true;
            continue;
        }
        RoutineState& s = entries_[i].routine.State();
        if (s.done || !Ready(s, scaledNow, unscaledNow, frame)) continue;
        // Cleared before resuming, because the routine records its next wait while it runs.
        s.resumeAtScaled = s.resumeAtUnscaled = -1;
        s.resumeAfterFrame = 0;
        s.condition = nullptr;
        // The vector may grow while resuming; take the routine out of it by index.
        Routine routine = std::move(entries_[i].routine);
        routine.Resume();
        // Slot i still belongs to this routine, since nothing is erased while running_ is above 0.
        entries_[i].routine = std::move(routine);
    }
    --running_;
    if (running_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Erasing an entry destroys its coroutine frame, which must not happen to one that is
    // executing.
    std::erase_if(entries_, [](Entry& e) { return e.stopped || e.routine.Done() || !e.owner; });
}

void RoutineScheduler::Clear() {
    if (running_ == 0)
        entries_.clear();
    else
        for (auto& e : entries_) e.stopped = true;
}

}  // namespace velmora::engine
