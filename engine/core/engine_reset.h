#pragma once
// Puts the whole engine core back to a fresh start: no objects, no systems,
// no scenes, the clock at zero, only the "Default" layer, pending platform
// callbacks dropped, and the random source seeded. The app does this at every
// launch; tests do it before and after each case.
#include <cstdint>

namespace velmora::engine {

void ResetEngineCore(uint64_t randomSeed);

}  // namespace velmora::engine
