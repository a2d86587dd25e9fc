/*
 * Times the free rewards and pays them. Tick compares a prefix's saved stamp with the clock,
 * StartVideo renews that stamp and names the payment in Modules::itemBonusViewAds, and
 * RewardKeysSkis later reads the name to choose which total to raise and save. StartVideo must
 * therefore run before the payout.
 */
#include "game/progression/free_reward.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/platform/local_calendar.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

int Draw(Pair range) {
    return engine::Random::Range(engine::RoundToInt(range.x), engine::RoundToInt(range.y));
}

}  // namespace

CooldownTick FreeReward::Tick(const std::string& prefix, int secondsCooldown) {
    CooldownTick tick;
    const double elapsed = engine::LocalCalendar::SecondsBetween(Modules::LoadOldDateTime(prefix),
                                                                 engine::LocalCalendar::Now());
    if (elapsed < 0) {
        Modules::SaveNewDateTime(prefix);
        tick.clockSetBack = true;
        return tick;
    }
    // With a 15-second cooldown, 6 seconds elapsed give a fill of 0.4. A cooldown of zero or less
    // counts as over, which also avoids a division by zero.
    const float ratio = secondsCooldown > 0 ? static_cast<float>(elapsed / secondsCooldown) : 1.0f;
    tick.ready = ratio >= 1.0f;
    tick.fill = std::min(ratio, 1.0f);
    return tick;
}

void FreeReward::StartVideo(const std::string& prefix, const std::string& payment) {
    Modules::SaveNewDateTime(prefix);
    Modules::itemBonusViewAds = payment;
}

int FreeReward::RewardKeysSkis() {
    if (Modules::itemBonusViewAds == kPaySkis) {
        const int n = std::max(Draw(Modules::numberSkisBonus), 0);
        // The inner max protects a total already above the cap: with a cap of 10, 9 + 2 gives 10,
        // but 12 stays 12.
        Modules::totalSkis =
            std::min(Modules::totalSkis + n, std::max(Modules::maxHoverboard, Modules::totalSkis));
        Modules::SaveSkis();
        return n;
    }
    if (Modules::itemBonusViewAds == kPayKey) {
        const int n = std::max(Draw(Modules::numberKeyBonus), 0);
        Modules::totalKey += n;
        Modules::SaveKey();
        return n;
    }
    return 0;
}

}  // namespace velmora::game
