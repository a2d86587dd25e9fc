// The free rewards' cooldown against the saved stamp, a clock set back, and
// the payment of a watched video.
#include "game/progression/free_reward.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/local_calendar.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "progression_test_support.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using FreeRewardTest = testing::StateFixture;

TEST_F(FreeRewardTest, theBarFillsOverTheCooldown) {
    testing::StampSecondsAgo(FreeReward::kKeyPrefix, 30);
    CooldownTick tick = FreeReward::Tick(FreeReward::kKeyPrefix, 60);
    EXPECT_NEAR(tick.fill, 0.5f, 0.05f);
    EXPECT_FALSE(tick.ready);
    tick = FreeReward::Tick(FreeReward::kKeyPrefix, 30);
    EXPECT_EQ(tick.fill, 1.0f);
    EXPECT_TRUE(tick.ready);
    // Starting the video restarts the cooldown at once.
    FreeReward::StartVideo(FreeReward::kKeyPrefix, FreeReward::kPayKey);
    EXPECT_EQ(Modules::itemBonusViewAds, "Key");
    tick = FreeReward::Tick(FreeReward::kKeyPrefix, 30);
    EXPECT_FALSE(tick.ready);
    EXPECT_LT(tick.fill, 0.1f);
}

TEST_F(FreeRewardTest, aClockSetBackRestartsTheCooldownAndKeepsWhatIsOwned) {
    Modules::totalKey = 12;
    Modules::totalSkis = 7;
    testing::StampSecondsAgo(FreeReward::kSkisPrefix, -3600);
    const CooldownTick tick = FreeReward::Tick(FreeReward::kSkisPrefix, 15);
    EXPECT_TRUE(tick.clockSetBack);
    EXPECT_FALSE(tick.ready);
    EXPECT_EQ(Modules::totalKey, 12);
    EXPECT_EQ(Modules::totalSkis, 7);
    // The stamp is now, so the next tick finds a cooldown just started.
    const CooldownTick next = FreeReward::Tick(FreeReward::kSkisPrefix, 15);
    EXPECT_FALSE(next.clockSetBack);
    EXPECT_LT(next.fill, 0.2f);
}

TEST_F(FreeRewardTest, aWatchedVideoPaysWhatItNames) {
    Modules::totalKey = 0;
    Modules::itemBonusViewAds = FreeReward::kPayKey;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FreeReward::RewardKeysSkis(), 1);
    EXPECT_EQ(Modules::totalKey, 20);
    Modules::itemBonusViewAds = FreeReward::kPaySkis;
    Modules::totalSkis = 9998;
    for (int i = 0; i < 20; ++i) {
        const int n = FreeReward::RewardKeysSkis();
        EXPECT_TRUE(n == 1 || n == 2) << n;
    }
    EXPECT_EQ(Modules::totalSkis, 9999);
    Modules::itemBonusViewAds = "Keys";  // not a payment name
    EXPECT_EQ(FreeReward::RewardKeysSkis(), 0);
    EXPECT_EQ(Modules::totalKey, 20);
}

}  // namespace
}  // namespace velmora::game
