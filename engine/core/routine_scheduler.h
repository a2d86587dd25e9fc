#pragma once
// Keeps the routines of every component and resumes those whose wait is over.
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/routine.h"

namespace velmora::engine {

class Component;

class RoutineScheduler {
  public:
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const Component* owner);
    void Stop(const Component* owner, const RoutineState* state);
    void RunDue(double scaledNow, double unscaledNow, uint64_t frame);
    size_t Count() const { return entries_.size(); }
    void Clear();

  private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;
    };
    static bool Ready(RoutineState& s, double scaledNow, double unscaledNow, uint64_t frame);
    void Compact();
    std::vector<Entry> entries_;
    int running_ = 0;  // nesting depth of resumes; frames are freed only outside them
};

}  // namespace velmora::engine
