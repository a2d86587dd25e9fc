#include "engine/core/timer_queue.h"

#include <algorithm>
#include <set>

#include "engine/core/component.h"

namespace velmora::engine {

namespace {
// Node-based, so the addresses handed out stay valid as names are added.
std::set<std::string, std::less<>>& Names() {
    static std::set<std::string, std::less<>> names;
    return names;
}

const std::string& Intern(std::string_view name) {
    auto& names = Names();
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

// nullptr when no timer was ever scheduled by that name.
const std::string* Known(std::string_view name) {
    auto& names = Names();
    auto it = names.find(name);
    return it == names.end() ? nullptr : &*it;
}
}  // namespace

void TimerQueue::Schedule(Component* owner, std::string_view name, double due, float period,
                          std::function<void()> action) {
    entries_.push_back(
        Entry{owner, owner, &Intern(name), due, period, std::move(action), nextSeq_++, true});
}

void TimerQueue::Cancel(const Component* owner) {
    for (auto& e : entries_)
        if (e.alive && e.ownerKey == owner) e.alive = false, ++dead_;
}

void TimerQueue::Cancel(const Component* owner, std::string_view name) {
    const std::string* key = Known(name);
    if (!key) return;
    for (auto& e : entries_)
        if (e.alive && e.ownerKey == owner && e.name == key) e.alive = false, ++dead_;
}

bool TimerQueue::Has(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.alive && e.ownerKey == owner && e.owner; });
}

bool TimerQueue::Has(const Component* owner, std::string_view name) const {
    const std::string* key = Known(name);
    return key && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
               return e.alive && e.ownerKey == owner && e.name == key && e.owner;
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
    // Room for every entry to fall due at once, taken before the pass walks
    // the list (a call made while firing may schedule more; the list must
    // not move under the walk).
    if (scratch_.capacity() < entries_.capacity()) scratch_.reserve(entries_.capacity());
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
        const std::string* name;
        if (entries_[index].period < 0) {
            entries_[index].alive = false, ++dead_;
            action = std::move(entries_[index].action);
            name = entries_[index].name;
        } else {
            Entry& e = entries_[index];
            // A zero period still waits for the next pass, never loops in this one.
            e.due = std::max(e.due + e.period, e.period > 0 ? e.due + e.period : now);
            e.seq = nextSeq_++;
            // Lent out for the call and given back: a copy could allocate.
            action = std::move(e.action);
            name = e.name;
        }
        if (action)
            action();
        else
            owner->CallMethod(*name, {});
        if (entries_[index].period >= 0 && !entries_[index].action)
            entries_[index].action = std::move(action);
    }
    if (dead_ > 64 && dead_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }
}

}  // namespace velmora::engine
