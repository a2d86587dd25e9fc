#pragma once
// Delayed and repeated calls of a component's method, in scaled game time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"

namespace velmora::engine {

class Component;

class TimerQueue {
  public:
    // period < 0: once. action empty: the owner's CallMethod(name) is used.
    void Schedule(Component* owner, std::string name, double due, float period,
                  std::function<void()> action);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& name);
    bool Has(const Component* owner) const;
    bool Has(const Component* owner, const std::string& name) const;
    // Fires, in due order, every call that was scheduled before this pass
    // began and is due at `now`. Calls scheduled meanwhile wait for the next pass.
    void RunDue(double now);
    size_t PendingCount() const;
    void Clear();

  private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float period;
        std::function<void()> action;
        uint64_t seq;
        bool alive;
    };
    std::vector<Entry> entries_;
    std::vector<size_t> scratch_;
    std::string firingName_;
    uint64_t nextSeq_ = 1;
    size_t dead_ = 0;
};

}  // namespace velmora::engine
