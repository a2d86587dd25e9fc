/*
 * Looks a reply up by key and generation under a shared lock, and on a miss produces it and stores
 * it under the exclusive lock.
 */
#include "server/board_cache.h"

#include <mutex>

namespace velmora::server {

std::shared_ptr<const std::string> BoardCache::Get(
    const std::string& key, std::uint64_t generation,
    const std::function<std::shared_ptr<const std::string>()>& produce) {
    {
        std::shared_lock lock(mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.generation == generation) {
            return found->second.reply;
        }
    }
    // Runs unlocked so that a slow produce blocks no reader; threads missing the same key together
    // may each call it.
    auto reply = produce();
    if (!reply) return reply;
    std::unique_lock lock(mutex_);
    // Keys come from requests (country, limit); never let them grow unbounded.
    if (entries_.size() >= maxEntries_) entries_.clear();
    auto& entry = entries_[key];
    // A reply produced at generation 4 does not replace one stored meanwhile at 5, though its
    // caller still gets it.
    if (!entry.reply || entry.generation <= generation) entry = {generation, reply};
    return reply;
}

}  // namespace velmora::server
