/*
 * Clears the world first, while systems, scenes and layers are still in place, then those, and
 * seeds the random source last so the resets cannot consume its new sequence.
 */
#include "engine/core/engine_reset.h"

#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"

namespace velmora::engine {

void ResetEngineCore(uint64_t randomSeed) {
    World::Reset();
    FrameLoop::Reset();  // also the clock
    Scenes::Reset();
    Layers::Reset();
    MainThreadQueue::Clear();
    Random::InitState(randomSeed);
}

}  // namespace velmora::engine
