// A new player's first launch and the runs after it, through the real loop:
// the tutorial's swipes and double tap, the crash, the save-me offer without
// keys, the first-run bonus, the new-best page and the menu again.
#include "scenario_support.h"

namespace velmora::testing {
namespace {

class FirstRun : public Scenario {
  protected:
    nlohmann::json Play(const std::string& lines) {
        return LaunchScript(lines, {"--device-id", "abc123xyz", "--seed", "7"});
    }
};

TEST_F(FirstRun, aNewPlayerGoesFromTheTutorialThroughTheCrashAndBonusToTheMenu) {
    nlohmann::json first = Play(FirstRunScript(FirstRunUntil::menu) + "+1 quit\n");
    ASSERT_FALSE(first.is_discarded()) << err_;
    const auto& m = first["modules"];
    EXPECT_EQ(m["statusGame"], "menu");
    EXPECT_EQ(m["gameGuide"], "NO");
    EXPECT_EQ(m["bonusFirst"], 1);
    EXPECT_EQ(m["totalKey"], 0);
    EXPECT_GE(m["totalCoin"].get<int>(), 5000);  // the bonus, banked once
    EXPECT_GT(m["totalScore"].get<double>(), 0);
    EXPECT_TRUE(Shown(first, "containUIMenu"));
    EXPECT_FALSE(Shown(first, "containHighScore"));
    EXPECT_EQ(first["hero"]["statusHero"], "run");  // the menu's idle copy

    // The second run: no tutorial, no bonus, a score short of the best goes
    // straight to the result page when the offer runs out.
    const double best = m["totalScore"].get<double>();
    const int coins = m["totalCoin"].get<int>();
    nlohmann::json second = Play(
        "0 await statusGame menu 10\n+0 click ButtonPlay\n+0 await statusGame play 8\n"
        "+0 await statusGame over 60\n+0 click PanelOutsideClick 8\n+1 quit\n");
    ASSERT_FALSE(second.is_discarded()) << err_;
    EXPECT_TRUE(Shown(second, "containAchievement"));
    EXPECT_FALSE(Shown(second, "containHighScore"));
    EXPECT_FALSE(Shown(second, "bonusFirstBox"));
    EXPECT_LE(second["modules"]["scorePlayer"].get<double>(), best);
    EXPECT_NEAR(second["modules"]["totalScore"].get<double>(), best, 1);  // saved whole
    EXPECT_EQ(second["modules"]["totalCoin"].get<int>(),
              coins + second["modules"]["coinPlayer"].get<int>());
}

TEST_F(FirstRun, aFrontCrashEndsTheRunWithTheHeroDownAndTheOffer) {
    nlohmann::json state = Play(FirstRunScript(FirstRunUntil::tutorialDone) +
                                "+0 await statusGame over 60\n+0.5 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    EXPECT_EQ(state["hero"]["statusHero"], "fallA");
    EXPECT_EQ(state["hero"]["clip"], "dieFront");
    EXPECT_FALSE(Shown(state, "mesSaveMeBox"));  // the offer follows the fall
    nlohmann::json offered = Play(FirstRunScript(FirstRunUntil::tutorialDone) +
                                  "+0 await statusGame over 60\n+2 quit\n");
    EXPECT_TRUE(Shown(offered, "mesSaveMeBox"));
}

TEST_F(FirstRun, swipesChangeLanesAndASwipeDuringAMoveRunsAfterIt) {
    const std::string start =
        "0 await statusGame menu 10\n+0 click ButtonPlay\n+0 await statusGame play 8\n";
    struct Case {
        const char* swipes;
        int lane;
    } cases[] = {
        {"+0.3 swipe left\n", -1},
        {"+0.3 swipe left\n+0.6 swipe left\n", -1},  // the outer lane holds
        {"+0.3 swipe left\n+0.6 swipe right\n+0.6 swipe right\n", 1},
        {"+0.3 swipe left\n+0.05 swipe right\n", 0},  // queued behind the first move
    };
    for (const Case& c : cases) {
        nlohmann::json state = Play(start + c.swipes + "+0.6 quit\n");
        ASSERT_FALSE(state.is_discarded()) << err_;
        EXPECT_EQ(state["hero"]["lane"], c.lane) << c.swipes;
        EXPECT_NEAR(state["hero"]["x"].get<double>(), c.lane * 5.0, 0.3) << c.swipes;
        EXPECT_EQ(state["modules"]["statusGame"], "play") << c.swipes;
    }
}

}  // namespace
}  // namespace velmora::testing
