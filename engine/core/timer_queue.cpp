#include "engine/core/timer_queue.h"

#include <algorithm>

#include "engine/core/component.h"

namespace velmora::engine {

void TimerQueue::Schedule(Component* owner, std::string name, double due, float period,
                          std::function<void()> action) {
    entries_.push_back(
        Entry{owner, owner, std::move(name), due, period, std::move(action), nextSeq_++, true});
    // Room for every entry to fall due at once and for the longest name,
    // taken here and not in a frame's pass.
    scratch_.reserve(entries_.capacity());
    firingName_.reserve(entries_.back().name.size());
}

void TimerQueue::Cancel(const Component* owner) {
    for (auto& e : entries_)
        if (e.alive && e.ownerKey == owner) e.alive = false, ++dead_;
}

void TimerQueue::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.alive && e.ownerKey == owner && e.name == name) e.alive = false, ++dead_;
}

bool TimerQueue::Has(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.alive && e.ownerKey == owner && e.owner; });
}

bool TimerQueue::Has(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.alive && e.ownerKey == owner && e.name == name && e.owner;
    });
}

size_t TimerQueue::PendingCount() const { return entries_.size() - dead_; }

void TimerQueue::Clear() {
    entries_.clear();
    dead_ = 0;
}

void TimerQueue::RunDue(double now) {
    const uint64_t passStart = nextSeq_;
    scratch_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive) continue;
        if (!e.owner) {  // its component is gone: the call dies with it
            e.alive = false, ++dead_;
            continue;
        }
        if (e.seq < passStart && e.due <= now) scratch_.push_back(i);
    }
    std::sort(scratch_.begin(), scratch_.end(), [&](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (size_t index : scratch_) {
        // Entries may be appended while firing; index stays valid, references do not.
        if (!entries_[index].alive) continue;
        Component* owner = entries_[index].owner.Get();
        if (!owner) {
            entries_[index].alive = false, ++dead_;
            continue;
        }
        std::function<void()> action;
        // The name is copied out (a call may add entries and move them), into
        // a buffer that keeps its capacity: a repeating call allocates nothing.
        if (entries_[index].period < 0) {
            entries_[index].alive = false, ++dead_;
            action = std::move(entries_[index].action);
            firingName_.assign(entries_[index].name);
        } else {
            Entry& e = entries_[index];
            // A zero period still waits for the next pass, never loops in this one.
            e.due = std::max(e.due + e.period, e.period > 0 ? e.due + e.period : now);
            e.seq = nextSeq_++;
            // Lent out for the call and given back: a copy could allocate.
            action = std::move(e.action);
            firingName_.assign(e.name);
        }
        if (action)
            action();
        else
            owner->CallMethod(firingName_, {});
        if (entries_[index].period >= 0 && !entries_[index].action)
            entries_[index].action = std::move(action);
    }
    if (dead_ > 64 && dead_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }
}

}  // namespace velmora::engine
