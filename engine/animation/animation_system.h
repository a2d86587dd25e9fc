#pragma once
// Evaluates every active animation once a frame in FrameLoop's AfterUpdate
// slot: after frame updates (which start clips and fire triggers), before
// LateUpdate (which may move what animation placed, like the track).
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object_ref.h"

namespace velmora::engine {

class AnimationPlayer;

class AnimationSystem : public EngineSystem {
  public:
    static AnimationSystem& Instance();
    // Registers the system with FrameLoop; safe to call any number of times
    // (players call it when enabled, so a FrameLoop::Reset is survived).
    static void Install();

    void AfterUpdate(float deltaTime) override;

    void Register(AnimationPlayer& player);
    void Unregister(AnimationPlayer& player);
    // Players currently evaluated (for diagnostics and tests).
    size_t activeCount() const;

  private:
    AnimationSystem() { players_.reserve(64); }
    std::vector<Ref<AnimationPlayer>> players_;
};

}  // namespace velmora::engine
