#pragma once
// Counts calls of the global operator new made by the calling thread while
// counting is on. Linking allocation_counter.cpp into a test executable
// replaces operator new and delete for the whole program (under ASan too:
// the program's definition wins over the sanitizer's, and the memory still
// comes from the sanitizer's malloc). Other threads (the driver's GL
// workers, the embedded server) are never counted.
#include <cstddef>
#include <string>

namespace velmora::testing {

class AllocationCounter {
  public:
    // Counts this thread's allocations from now on (the count starts at 0).
    static void Start();
    static void Stop();
    static std::size_t Count();
    // Where the counted allocations came from: the first few hundred
    // grouped by call site, one symbolised stack per site; "" when none.
    static std::string Sources();
};

}  // namespace velmora::testing
