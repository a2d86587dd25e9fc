// Goals from the server the game embeds: a mission and a challenge word
// published with the admin command are offered, accepted, and still
// accepted after a relaunch.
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

}  // namespace
}  // namespace velmora::testing
