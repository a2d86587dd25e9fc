#pragma once
// Engine clock. Written by the frame loop, read by everyone.
#include <cstdint>

namespace velmora::engine {

struct Time {
    static inline float deltaTime = 0;  // scaled frame time; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;  // running average of unscaled frame time
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // caps catch-up after a stall
    static inline double time = 0;                       // scaled seconds since launch
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset();
};

}  // namespace velmora::engine
