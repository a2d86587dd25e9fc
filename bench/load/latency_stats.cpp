/*
 * Percentiles come from raw samples: merging appends them and drops the sorted mark, and the next
 * percentile asked for sorts them in place.
 */
#include "bench/load/latency_stats.h"

#include <algorithm>
#include <cstdio>

namespace velmora::load {

void LatencyStats::Merge(const LatencyStats& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
    sorted_ = false;
}

double LatencyStats::Percentile(double p) {
    if (samples_.empty()) return 0;
    if (!sorted_) {
        std::sort(samples_.begin(), samples_.end());
        sorted_ = true;
    }
    // The index truncates, so the result is a real sample, not an interpolation: for 10 samples, p
    // 90 gives 8.1 and picks index 8.
    const auto index =
        static_cast<std::size_t>(p / 100.0 * static_cast<double>(samples_.size() - 1));
    return static_cast<double>(samples_[index]);
}

std::string LatencyStats::Summary() {
    char text[160];
    std::snprintf(text, sizeof text, "p50 %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms",
                  Percentile(50) / 1000, Percentile(90) / 1000, Percentile(99) / 1000,
                  Percentile(100) / 1000);
    return text;
}

}  // namespace velmora::load
