/*
 * Puts the clock back to its launch values, except maximumDeltaTime, which keeps its current
 * setting.
 */
#include "engine/core/time.h"

namespace velmora::engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    time = unscaledTime = fixedTime = 0;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace velmora::engine
