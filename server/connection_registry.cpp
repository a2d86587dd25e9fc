/*
 * Admits connections against a cap per address and a shared budget, and picks idle ones to close
 * when room is needed. Acquire files an entry under a ticket, and Release removes it by that
 * ticket. Acquire and ShedIdle both get their victim from PickIdle, which works through a short
 * list refilled by scanning open_. mutex_ guards all of this, while close callbacks are copied out
 * and called after it is released.
 */
#include "server/connection_registry.h"

#include <algorithm>

namespace velmora::server {

namespace {
// How many idle connections one scan remembers, and how often a scan may run.
constexpr std::size_t kCandidates = 64;
constexpr std::int64_t kScanMillis = 5;
}  // namespace

ConnectionRegistry::ConnectionRegistry(ConnectionBudget& budget, std::size_t maxPerAddress,
                                       std::chrono::milliseconds shedAfter, std::size_t overshoot)
    : budget_(budget),
      maxPerAddress_(maxPerAddress),
      shedAfter_(shedAfter),
      overshoot_(overshoot) {}

ConnectionRegistry::Admission ConnectionRegistry::Acquire(
    const std::string& address, const std::atomic<std::int64_t>* idleSince,
    std::function<void()> close) {
    Admission admission;
    std::function<void()> victim;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return admission;
        const auto count = perAddress_.find(address);
        if (count != perAddress_.end() && count->second >= maxPerAddress_) return admission;
        admission.slot = budget_.Take();
        if (!admission.slot) {
            // Full: make room by closing what has been idle longest, and let
            // the newcomer in beside it while it goes.
            victim = PickIdle(NowMillis(), shedAfter_);
            // The victim still holds its slot, so the newcomer may go beyond the capacity: with
            // capacity 100 and overshoot 4 it gets in while fewer than 104 are in use.
            if (victim) admission.slot = budget_.Take(overshoot_);
        }
        if (admission.slot) {
            ++perAddress_[address];
            admission.ticket = nextTicket_++;
            open_.emplace(admission.ticket, Entry{address, idleSince, std::move(close)});
        }
    }
    // Called without mutex_, which is not recursive: a close that led straight to Release would
    // deadlock under it.
    if (victim) victim();
    return admission;
}

void ConnectionRegistry::Release(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(ticket);
    // An unknown ticket, 0 included, changes nothing, so a repeated Release cannot lower the
    // address count twice.
    if (found == open_.end()) return;
    const auto count = perAddress_.find(found->second.address);
    if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
    open_.erase(found);
}

// Tries the remembered candidates first, then scans at most once and tries again. The victim is
// marked shed so that it is not picked again before its Release. Returns an empty function when
// nothing qualifies or the last scan was under kScanMillis ago.
std::function<void()> ConnectionRegistry::PickIdle(std::int64_t now,
                                                   std::chrono::milliseconds minIdle) {
    const auto idleEnough = [&](std::int64_t since) {
        return since != 0 && now - since >= minIdle.count();
    };
    for (int pass = 0; pass < 2; ++pass) {
        while (!candidates_.empty()) {
            const auto [since, ticket] = candidates_.back();
            candidates_.pop_back();
            const auto found = open_.find(ticket);
            if (found == open_.end() || found->second.shed) continue;
            // Still idle since the same moment: nothing arrived in between.
            const std::int64_t current = found->second.idleSince->load(std::memory_order_relaxed);
            if (current != since || !idleEnough(current)) continue;
            found->second.shed = true;
            return found->second.close;
        }
        if (pass == 1 || now - lastScan_ < kScanMillis) break;
        lastScan_ = now;
        for (const auto& [ticket, entry] : open_) {
            const std::int64_t since = entry.idleSince->load(std::memory_order_relaxed);
            if (!entry.shed && idleEnough(since)) candidates_.emplace_back(since, ticket);
        }
        // Keep the oldest few, the oldest at the back.
        const auto keep = std::min(candidates_.size(), kCandidates);
        // Pairs sort by their idle start, so the smallest, idle longest, come first. Starts 10,
        // 20, 30 are then reversed to 30, 20, 10, and pop_back takes 10 first.
        std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<long>(keep),
                          candidates_.end());
        candidates_.resize(keep);
        std::reverse(candidates_.begin(), candidates_.end());
    }
    return {};
}

bool ConnectionRegistry::ShedIdle(std::chrono::milliseconds minIdle) {
    std::function<void()> victim;
    {
        std::lock_guard lock(mutex_);
        victim = PickIdle(NowMillis(), minIdle);
    }
    if (!victim) return false;
    victim();
    return true;
}

void ConnectionRegistry::CloseAll() {
    std::vector<std::function<void()>> closers;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock that copies the closers, so a connection is either in the list
        // or refused by Acquire.
        stopping_ = true;
        for (const auto& [ticket, entry] : open_) closers.push_back(entry.close);
    }
    for (const auto& close : closers) close();
}

std::size_t ConnectionRegistry::Count() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}

}  // namespace velmora::server
