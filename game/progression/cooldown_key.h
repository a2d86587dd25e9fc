#pragma once
// The free keys dialog.
#include "game/progression/cooldown_reward.h"

namespace velmora::game {

class CooldownKey : public CooldownReward {
  protected:
    Variant Kind() const override;
};

}  // namespace velmora::game
