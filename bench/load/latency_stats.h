#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::load {

// Latency samples in microseconds and the percentiles a load report quotes.
class LatencyStats {
  public:
    void Add(std::int64_t micros) { samples_.push_back(micros); }
    void Merge(const LatencyStats& other);
    std::size_t Count() const { return samples_.size(); }
    // p in [0, 100]; sorts on first use.
    double Percentile(double p);
    std::string Summary();  // "p50 … p90 … p99 … max …" in ms

  private:
    std::vector<std::int64_t> samples_;
    bool sorted_ = false;
};

}  // namespace velmora::load
