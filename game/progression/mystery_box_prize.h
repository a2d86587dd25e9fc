#pragma once
// The mystery box's prize: a roll of 0-99 picks one of the five prize
// templates (coins 40 %, keys 20 %, hoverboards 15 %, head starts 15 %, score
// boosters 10 %), an amount is drawn from that template's range, and it is
// paid and saved before the player can tap on.
#include <array>

#include "game/state/modules_types.h"

namespace velmora::game {

struct PrizeDraw {
    int position = 0;  // in the prize list, which is also the reward kind
    int amount = 0;    // as shown on the title (coins after rounding)
};

class MysteryBoxPrize {
  public:
    static constexpr int kPrizeCount = 5;
    static int PositionOf(int roll);
    // A roll of 0-99 turned into a prize position.
    static int DrawPosition();
    // Draws the amount from the inclusive `range`, pays it as the prize of
    // `position` and takes one box off totalMysteryBox (never below 0).
    // Returns the amount to show.
    static int PayPrize(int position, Pair range);
    // `ranges` are the templates' inclusive amount ranges in prize order.
    // Pays the prize and takes one box off totalMysteryBox (never below 0).
    static PrizeDraw DrawAndPay(const std::array<Pair, kPrizeCount>& ranges);
};

}  // namespace velmora::game
