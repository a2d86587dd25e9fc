/*
 * Turns one roll into a prize position, draws an amount from that position's range, pays it
 * through RewardPayment and takes one box off the count in Modules.
 */
#include "game/progression/mystery_box_prize.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "game/progression/reward_payment.h"
#include "game/state/modules.h"

namespace velmora::game {

// Counts the thresholds the roll has reached: 39 gives 0, 40 gives 1, 90 and up give 4.
int MysteryBoxPrize::PositionOf(int roll) {
    static constexpr int kThresholds[] = {40, 60, 75, 90};
    int position = 0;
    for (int threshold : kThresholds)
        if (roll >= threshold) ++position;
    return position;
}

int MysteryBoxPrize::DrawPosition() { return PositionOf(engine::Random::Range(0, 100)); }

int MysteryBoxPrize::PayPrize(int position, Pair range) {
    const int drawn = engine::RoundToInt(engine::Random::Range(range.x, range.y));
    // An empty result shows 0, and the box is still used up.
    const int shown = RewardPayment::Pay(position, drawn).value_or(0);
    Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
    return shown;
}

PrizeDraw MysteryBoxPrize::DrawAndPay(const std::array<Pair, kPrizeCount>& ranges) {
    PrizeDraw draw;
    draw.position = DrawPosition();
    draw.amount = PayPrize(draw.position, ranges[static_cast<size_t>(draw.position)]);
    return draw;
}

}  // namespace velmora::game
