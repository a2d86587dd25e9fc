#pragma once
// Puts the renderer into the frame: draws every camera at the end of each
// frame. The app owns one and registers it last:
//   FrameLoop::AddSystem(&renderSystem, FramePhase::render);
// Modules that submit draw lists in their own EndFrame sit in earlier
// phases (engine/core/frame_loop.h).
#include "engine/core/engine_system.h"

namespace velmora::engine {

class RenderSystem : public EngineSystem {
  public:
    void EndFrame() override;
};

}  // namespace velmora::engine
