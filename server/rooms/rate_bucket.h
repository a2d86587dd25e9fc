#pragma once
// Token bucket: a sustained rate with room for short bursts.
#include <algorithm>
#include <chrono>

namespace velmora::server::rooms {

class RateBucket {
  public:
    using Clock = std::chrono::steady_clock;
    RateBucket(double perSecond, double burst, Clock::time_point start = Clock::now())
        : perSecond_(perSecond), burst_(burst), tokens_(burst), last_(start) {}

    // Takes one token; false when the bucket is empty.
    bool Take(Clock::time_point now = Clock::now()) {
        // A time read before another thread's later one refills nothing.
        const std::chrono::duration<double> elapsed = std::max(now, last_) - last_;
        last_ = std::max(now, last_);
        tokens_ = std::min(burst_, tokens_ + elapsed.count() * perSecond_);
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

    // True once the bucket has refilled: nothing recent is remembered.
    bool Full(Clock::time_point now = Clock::now()) const {
        const std::chrono::duration<double> elapsed = now - last_;
        return tokens_ + elapsed.count() * perSecond_ >= burst_;
    }

  private:
    double perSecond_;
    double burst_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace velmora::server::rooms
