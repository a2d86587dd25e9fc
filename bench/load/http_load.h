#pragma once

#include <cstdint>
#include <string>

#include "bench/load/latency_stats.h"

namespace velmora::load {

// graphLogin: development graph log-ins under new names (a flood to run
// beside the others; from one address most are refused by its rate limit).
enum class HttpScenario { boardRead, scoreUpload, graphLogin };

struct HttpLoadOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8642;
    std::string basePath = "/";  // the score scripts live under it
    HttpScenario scenario = HttpScenario::boardRead;
    int connections = 64;
    int threads = 4;
    double seconds = 10;
};

struct HttpLoadResult {
    std::uint64_t good = 0;    // a board with rows / an upload answered "Done" / a log-in
    std::uint64_t bad = 0;     // anything else, so a fast wrong answer never counts
    std::uint64_t errors = 0;  // broken connections
    double seconds = 0;
    LatencyStats latency;
};

// Keep-alive connections that each send the next request as soon as the
// last reply arrived, the way wrk does, with the requests of the peers'
// wrk scripts.
HttpLoadResult RunHttpLoad(const HttpLoadOptions& options);

// Seeds the board like the peers' seed script: players seed0..seedN-1.
std::uint64_t SeedPlayers(const HttpLoadOptions& options, int players);

}  // namespace velmora::load
