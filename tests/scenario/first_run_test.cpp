// A new player's first launch and the runs after it, through the real loop:
// the tutorial's swipes and double tap, the crash, the save-me offer without
// keys, the first-run bonus, the new-best page and the menu again.
#include <algorithm>

#include "scenario_support.h"

namespace velmora::testing {
namespace {

// The tutorial in its order: left, right, up, down, the double tap for the
// hoverboard, then the head start's buy button.
constexpr const char* kTutorial =
    "0 await statusGame menu 10\n"
    "+0 click ButtonPlay\n"
    "+0 await statusGame play 8\n"
    "+0.5 swipe left\n"
    "+0.8 swipe right\n"
    "+0.8 swipe up\n"
    "+1.2 swipe down\n"
    "+1.0 doubletap 240 400\n"
    "+1 click headStart\n"
    "+0 await gameGuide NO 10\n";

class FirstRun : public Scenario {
  protected:
    nlohmann::json Play(const std::string& lines) {
        const std::string script = (dir_ / "script.txt").string();
        std::ofstream(script) << lines;
        return Launch({"--device-id", "abc123xyz", "--seed", "7", "--script", script});
    }
    static bool Shown(const nlohmann::json& state, const std::string& name) {
        const auto& shown = state["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
};

TEST_F(FirstRun, aNewPlayerGoesFromTheTutorialThroughTheCrashAndBonusToTheMenu) {
    // Each click waits for its dialog: a missing step fails the launch.
    nlohmann::json first = Play(std::string(kTutorial) +
                                "+0 await statusGame over 60\n"
                                "+0 click ButtonSaveMeClick 8\n"  // no keys: the keys box
                                "+0.5 click ButtonCancel 5\n"
                                "+0.5 click ButtonCloseBox 5\n"     // the first-run bonus
                                "+0.5 click TapToContinue 8\n"      // the new-best page
                                "+0.5 click ButtonGoHomeClick 8\n"  // the leaderboard page
                                "+0 await statusGame menu 10\n"
                                "+1 quit\n");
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
    nlohmann::json state =
        Play(std::string(kTutorial) + "+0 await statusGame over 60\n+0.5 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    EXPECT_EQ(state["hero"]["statusHero"], "fallA");
    EXPECT_EQ(state["hero"]["clip"], "dieFront");
    EXPECT_FALSE(Shown(state, "mesSaveMeBox"));  // the offer follows the fall
    nlohmann::json offered =
        Play(std::string(kTutorial) + "+0 await statusGame over 60\n+2 quit\n");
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
