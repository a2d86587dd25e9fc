#pragma once
// The free hoverboards dialog.
#include "game/progression/cooldown_reward.h"

namespace velmora::game {

class CooldownSkis : public CooldownReward {
  protected:
    Variant Kind() const override;
};

}  // namespace velmora::game
