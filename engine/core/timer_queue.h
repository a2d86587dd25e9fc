#pragma once
// Delayed and repeated calls of a component's method, in scaled game time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_ref.h"

namespace velmora::engine {

class Component;

// Method names are interned: the first call by a name keeps one copy for the
// life of the program, so polling timers that re-schedule themselves every
// 0.1 s build no strings once warm.
class TimerQueue {
  public:
    // period < 0: once. action empty: the owner's CallMethod(name) is used.
    void Schedule(Component* owner, std::string_view name, double due, float period,
                  std::function<void()> action);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, std::string_view name);
    bool Has(const Component* owner) const;
    bool Has(const Component* owner, std::string_view name) const;
    // Fires, in due order, every call that was scheduled before this pass
    // began and is due at `now`. Calls scheduled meanwhile wait for the next pass.
    void RunDue(double now);
    size_t PendingCount() const;
    void Clear();

  private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        const std::string* name;  // interned
        double due;
        float period;
        std::function<void()> action;
        uint64_t seq;
        bool alive;
    };
    std::vector<Entry> entries_;
    std::vector<size_t> scratch_;
    uint64_t nextSeq_ = 1;
    size_t dead_ = 0;
};

}  // namespace velmora::engine
