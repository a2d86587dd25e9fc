/*
 * Keeps one rate bucket per address under a single mutex, made on first use and swept out once
 * full when the map is at its cap.
 */
#include "server/address_rate_limiter.h"

namespace velmora::server {

bool AddressRateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        // A sweep visits every bucket under the lock, hence at most one a second; between sweeps
        // known addresses still reach their buckets.
        if (buckets_.size() >= maxAddresses_ && now - lastSweep_ >= std::chrono::seconds(1)) {
            // A full bucket is the same as a forgotten one.
            lastSweep_ = now;
            std::erase_if(buckets_, [now](const auto& entry) { return entry.second.Full(now); });
        }
        if (buckets_.size() >= maxAddresses_) return false;
        found = buckets_.emplace(address, rooms::RateBucket(perSecond_, burst_, now)).first;
    }
    return found->second.Take(now);
}

}  // namespace velmora::server
