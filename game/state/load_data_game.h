#pragma once
// Start-up: counts the launch, stamps the free-reward cooldowns on the first
// one and restores the save data, all when the loading scene is created,
// before anything of it runs its first frame.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class LoadDataGame : public engine::Component {
  public:
    static constexpr int kMaxTotalUseGame = 1000;

    // Carries the rival loader; kept for the game scene.
    ObjectRef listResources;

    void Awake() override;
};

}  // namespace velmora::game
