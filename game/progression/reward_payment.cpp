/*
 * Adds a reward to the matching total in Modules and saves that total before returning. Kinds that
 * show on the in-run buy buttons also have those buttons rebuilt.
 */
#include "game/progression/reward_payment.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// The cap gives way to a total already above it: 9 plus 3 with a cap of 10 gives 10, but 12 with
// the same cap stays 12.
int AddCapped(int total, int amount, int cap) {
    // A negative amount never takes owned items away.
    return std::min(total + std::max(amount, 0), std::max(cap, total));
}

// Head starts and score boosters sit on the in-run buy buttons, which the
// main page rebuilds from the totals.
void RebuildBuyButtons() {
    engine::SceneObject* main = Modules::containMainGame.Get();
    if (engine::SceneObject* page = main ? main->FindChild("CamContent") : nullptr)
        page->SendMessageToFirstBelow("ReCreateButtonItemBuys");
}

}  // namespace

int RewardPayment::CoinAmount(int amount) {
    // Zero and negative amounts are lifted to 100 too.
    const int atLeast = std::max(amount, 100);
    // Dividing by 100.0 keeps the fraction for the rounding: 151 becomes 1.51, then 2, then 200.
    return engine::RoundToInt(atLeast / 100.0) * 100;
}

std::optional<int> RewardPayment::Pay(int kind, int amount) {
    switch (static_cast<RewardKind>(kind)) {
        case RewardKind::coins: {
            const int coins = CoinAmount(amount);
            Modules::totalCoin += coins;
            Modules::SaveCoin();
            return coins;
        }
        case RewardKind::keys:
            // Keys have no cap, unlike the three counted items below.
            Modules::totalKey += std::max(amount, 0);
            Modules::SaveKey();
            return amount;
        case RewardKind::hoverboards:
            Modules::totalSkis = AddCapped(Modules::totalSkis, amount, Modules::maxHoverboard);
            Modules::SaveSkis();
            return amount;
        case RewardKind::headStarts:
            Modules::totalHeadStart =
                AddCapped(Modules::totalHeadStart, amount, Modules::maxHeadstart);
            Modules::SaveHeadStart();
            // Comes after the new total is set, because the buttons are built from it.
            RebuildBuyButtons();
            return amount;
        case RewardKind::scoreBoosters:
            Modules::totalScoreBooster =
                AddCapped(Modules::totalScoreBooster, amount, Modules::maxScorebooster);
            Modules::SaveScoreBooster();
            RebuildBuyButtons();
            return amount;
    }
    // A number outside the enum matches no case and ends here.
    return std::nullopt;
}

}  // namespace velmora::game
