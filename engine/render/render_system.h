#pragma once
// Puts the renderer into the frame: draws every camera at the end of each
// frame. The app owns one and registers it last:
//   FrameLoop::AddSystem(&renderSystem, RenderSystem::kOrder);
// Interface modules that submit draw lists in their own EndFrame register
// with a smaller order.
#include "engine/core/engine_system.h"

namespace velmora::engine {

class RenderSystem : public EngineSystem {
public:
    static constexpr int kOrder = 1000;
    void EndFrame() override;
};

}  // namespace velmora::engine
