#include "game/progression/mystery_box_prize.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "game/progression/reward_payment.h"
#include "game/state/modules.h"

namespace velmora::game {

int MysteryBoxPrize::PositionOf(int roll) {
    static constexpr int kThresholds[] = {40, 60, 75, 90};
    int position = 0;
    for (int threshold : kThresholds)
        if (roll >= threshold) ++position;
    return position;
}

PrizeDraw MysteryBoxPrize::DrawAndPay(const std::array<Pair, kPrizeCount>& ranges) {
    PrizeDraw draw;
    draw.position = PositionOf(engine::Random::Range(0, 100));
    const Pair range = ranges[static_cast<size_t>(draw.position)];
    const int drawn = engine::RoundToInt(engine::Random::Range(range.x, range.y));
    draw.amount = RewardPayment::Pay(draw.position, drawn).value_or(0);
    Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
    return draw;
}

}  // namespace velmora::game
