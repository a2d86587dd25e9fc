// Goals from the server the game embeds: a mission and a challenge word
// published with the admin command are offered, accepted, and still
// accepted after a relaunch; completed in a run on the city track's first
// stretch, they are paid at once, and the payment outlives the launch while
// the same goal is not offered again that day.
#include "progression_scenario.h"

namespace velmora::testing {
namespace {

using ProgressionGoals = ProgressionScenario;

// Drops the goal accepted at launch, takes the offer shown again, closes.
std::string RetakeGoal(const std::string& button, const std::string& field,
                       const std::string& record) {
    return "+0.5 click " + button + "\n" +
           "+0.5 click ButtonApplyCancelClick\n"  // drop: the box asks the server again
           "+1.5 click ButtonApplyCancelClick\n"
           "+0 await " +
           field + " " + record +
           " 10\n"
           "+0.5 click ButtonCloseClick\n";
}

TEST_F(ProgressionGoals, aPublishedMissionIsOfferedAcceptedAndKeptOverARelaunch) {
    const std::string record = "m1;day;0;1;0;300";  // one star, 300 coins
    ASSERT_EQ(Publish("publish-mission", record), 0);
    nlohmann::json offered =
        Play(FirstRunScript(FirstRunUntil::menu) +
                 RetakeGoal("ButtonMissionsClick", "dataMissionsUse", record) + "+0.5 quit\n",
             true);
    ASSERT_FALSE(offered.is_discarded()) << err_;
    EXPECT_EQ(offered["modules"]["dataMissionsUse"], record);
    EXPECT_EQ(offered["modules"]["dataMissionsNew"], record);

    // After a relaunch the mission is still the accepted one, shown on the
    // HUD's counter when a run starts.
    nlohmann::json kept = Play(
        "0 await statusGame menu 10\n+1 click ButtonPlay\n+0 await statusGame play 10\n"
        "+1 quit\n",
        true);
    ASSERT_FALSE(kept.is_discarded()) << err_;
    EXPECT_EQ(kept["modules"]["dataMissionsUse"], record);
    EXPECT_EQ(kept["modules"]["totalItemMissions"], 1);
    EXPECT_EQ(kept["modules"]["runItemMissions"], 0);
}

TEST_F(ProgressionGoals, aPublishedChallengeWordIsOfferedAcceptedAndKeptOverARelaunch) {
    const std::string record = "c1;day;RUN;1;2,3";  // the word RUN for 2 keys
    ASSERT_EQ(Publish("publish-challenge", record), 0);
    nlohmann::json offered =
        Play(FirstRunScript(FirstRunUntil::menu) +
                 RetakeGoal("ButtonChallengeClick", "dataChallengeUse", record) + "+0.5 quit\n",
             true);
    ASSERT_FALSE(offered.is_discarded()) << err_;
    EXPECT_EQ(offered["modules"]["dataChallengeUse"], record);

    nlohmann::json kept = Play(
        "0 await statusGame menu 10\n+1 click ButtonPlay\n+0 await statusGame play 10\n"
        "+1 quit\n",
        true);
    ASSERT_FALSE(kept.is_discarded()) << err_;
    EXPECT_EQ(kept["modules"]["dataChallengeUse"], record);
    EXPECT_EQ(kept["modules"]["listTextRequire"], nlohmann::json::array({"R", "U", "N"}));
    EXPECT_EQ(kept["modules"]["totalBonusChallenge"], 2);
    EXPECT_EQ(kept["modules"]["listTextColect"], nlohmann::json::array());
}

struct GoalRun {
    const char* name;
    const char* publish;  // the admin command
    const char* record;
    const char* box;       // the main page's button that opens the goal's box
    const char* kind;      // "Missions" or "Challenge": the goal's Modules fields
    const char* steps;     // the run, by distance (content/track/data/first_stretch.md)
    const char* rewarded;  // the total the reward goes to
    int reward;
};

void PrintTo(const GoalRun& c, std::ostream* os) { *os << c.name; }

const GoalRun kGoalRuns[] = {
    // Two mission items for 300 coins: both lie on the right past the car's
    // block at 171.
    {"mission", "publish-mission", "m1;day;0;2;0;300", "ButtonMissionsClick", "Missions",
     "76 swipe up\n190 swipe right\n", "totalCoin", 300},
    // RUN for 2 keys. A letter shows the word's next letter when its piece is
    // laid, six pieces ahead, so the three lie a window apart: on the left
    // past the blocks (62), then on the right past the cone (312), past the
    // tunnel's train and high bar (574). Past 300 the track has sped up, so
    // the distances given fall a little short of the places.
    {"challenge", "publish-challenge", "c1;day;RUN;1;2,3", "ButtonChallengeClick", "Challenge",
     "51 swipe left\n66 swipe right\n76 swipe up\n190 swipe right\n250 swipe up\n"
     "350 swipe left\n378 swipe right\n430 swipe down\n",
     "totalKey", 2},
};

class ProgressionGoalRun : public ProgressionScenario,
                           public ::testing::WithParamInterface<GoalRun> {};

TEST_P(ProgressionGoalRun, isCompletedInARunPaidAtOnceAndNotOfferedAgainThatDay) {
    const GoalRun& c = GetParam();
    const std::string use = std::string("data") + c.kind + "Use";
    const std::string old = std::string("data") + c.kind + "Old";
    PlayerPastTutorial();  // the track where a new player's runs begin
    ASSERT_EQ(Publish(c.publish, c.record), 0);

    // The box takes the offer at once (nothing accepted yet). The track a
    // launch lays in the menu shows goal pickups only for a goal accepted by
    // then, so the run is the next launch's; it collects the goal and the
    // launch ends mid-run, with the reward paid.
    nlohmann::json accepted =
        Play(std::string("0 await statusGame menu 10\n+0.5 click ") + c.box + "\n+0.5 await " +
                 use + " " + c.record + " 10\n+0.5 click ButtonCloseClick\n+0.5 quit\n",
             true);
    ASSERT_FALSE(accepted.is_discarded()) << err_;
    nlohmann::json run = Play(
        RunScript(std::string(c.steps) + "await " + old + " " + c.record + " 8\n") + "+0 quit\n",
        true);
    ASSERT_FALSE(run.is_discarded()) << err_;
    const auto& m = run["modules"];
    EXPECT_EQ(m["statusGame"], "play");
    EXPECT_EQ(m[use], "");
    // A new player past the tutorial has neither coins nor keys.
    EXPECT_EQ(m[c.rewarded], c.reward);

    // Relaunched, the reward is still there; the box asks the server, which
    // still publishes the goal, and takes nothing the same day.
    nlohmann::json again = Play(std::string("0 await statusGame menu 10\n+0.5 click ") + c.box +
                                    "\n+3 click ButtonCloseClick\n+0.5 quit\n",
                                true);
    ASSERT_FALSE(again.is_discarded()) << err_;
    EXPECT_EQ(again["modules"][c.rewarded], c.reward);
    EXPECT_EQ(again["modules"][old], c.record);
    EXPECT_EQ(again["modules"][use], "");
}

INSTANTIATE_TEST_SUITE_P(FirstStretch, ProgressionGoalRun, ::testing::ValuesIn(kGoalRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::testing
