#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/rooms/rate_bucket.h"

namespace velmora::server {

// A rate per client address for requests that cost a write (graph log-ins),
// so one address cannot flood the writer. Remembers at most maxAddresses;
// when that many are busy at once, new addresses are refused until some
// have been quiet long enough to be forgotten. Thread-safe.
class AddressRateLimiter {
  public:
    using Clock = rooms::RateBucket::Clock;

    AddressRateLimiter(double perSecond, double burst, std::size_t maxAddresses)
        : perSecond_(perSecond), burst_(burst), maxAddresses_(maxAddresses) {}

    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    const double perSecond_;
    const double burst_;
    const std::size_t maxAddresses_;
    std::mutex mutex_;
    std::unordered_map<std::string, rooms::RateBucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace velmora::server
