// Jumps, rolls and stumbles against the obstacles of the city track's first
// stretch, through the real loop.
#include "runner_support.h"

namespace velmora::testing {
namespace {

class RunnerMoves : public RunnerScenario {
  protected:
    nlohmann::json Run(const std::string& steps) {
        PlayerPastTutorial();
        nlohmann::json state = Play(RunScript(steps));
        EXPECT_FALSE(state.is_discarded()) << err_;
        return state;
    }
};

TEST_F(RunnerMoves, aJumpClearsTheLowBarThatStopsARunnerWhoDoesNot) {
    nlohmann::json jumped = Run("76 swipe up\n104 quit\n");
    EXPECT_EQ(jumped["modules"]["statusGame"], "play");
    EXPECT_EQ(jumped["hero"]["statusHero"], "run");
    EXPECT_EQ(jumped["hero"]["lane"], 0);

    nlohmann::json ran = Run("104 quit\n");
    EXPECT_EQ(ran["modules"]["statusGame"], "over");
    EXPECT_EQ(ran["hero"]["statusHero"], "fallA");
}

TEST_F(RunnerMoves, aRollPassesUnderTheHighBarThatStopsARunnerWhoDoesNot) {
    // The score booster just past the bar shows the runner got through.
    nlohmann::json rolled =
        Run("1 swipe right\n26 swipe down\nawait totalScoreBooster 1 5\n+0.05 quit\n");
    EXPECT_EQ(rolled["modules"]["statusGame"], "play");
    EXPECT_EQ(rolled["hero"]["lane"], 1);

    nlohmann::json ran = Run("1 swipe right\n40 quit\n");
    EXPECT_EQ(ran["modules"]["statusGame"], "over");
    EXPECT_EQ(ran["modules"]["totalScoreBooster"], 0);
}

TEST_F(RunnerMoves, theRampLeadsOntoTheTrainsRoof) {
    nlohmann::json state = Run("76 swipe up\n130 swipe left\n176 quit\n");
    EXPECT_EQ(state["modules"]["statusGame"], "play");
    EXPECT_EQ(state["hero"]["lane"], -1);
    EXPECT_NEAR(state["hero"]["y"].get<double>(), 3.9, 0.2);
}

TEST_F(RunnerMoves, aSecondStumbleSoonAfterTheFirstLetsTheChaserCatchTheRunner) {
    // Beside the train: a swipe into its side is a stumble and a bounce back.
    const std::string toTrain = "76 swipe up\n165 swipe left\n";
    nlohmann::json once = Run(toTrain + "175 quit\n");
    EXPECT_EQ(once["modules"]["statusGame"], "play");
    EXPECT_EQ(once["modules"]["distanceEnemy"], 1);
    EXPECT_EQ(once["hero"]["lane"], 0);

    nlohmann::json twice = Run(toTrain + "176 swipe left\nawait statusGame over 5\n+0.5 quit\n");
    EXPECT_EQ(twice["modules"]["distanceEnemy"], 0);
    EXPECT_EQ(twice["hero"]["statusHero"], "fallC");
    EXPECT_EQ(twice["hero"]["clip"], "dieCatch");
}

}  // namespace
}  // namespace velmora::testing
