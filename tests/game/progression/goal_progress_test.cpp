// Accepted goals during runs: counting, letters in order, completion,
// payment and the reward popup.
#include "game/progression/goal_progress.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

class GoalProgressTest : public testing::StateFixture {
  protected:
    // The reward popup: its second child holds icon, amount and title.
    engine::Label* BuildBonusPanel() {
        engine::SceneObject* panel = engine::World::CreateObject("panelBonus");
        // Takes the first child's place, so that Content becomes the second, where the popup's
        // code looks for it. The order in which these objects are created matters.
        engine::World::CreateObject("Glow", panel);
        engine::SceneObject* content = engine::World::CreateObject("Content", panel);
        engine::World::CreateObject("Icon", content);
        auto* amount =
            engine::World::CreateObject("Amount", content)->AddComponent<engine::Label>();
        engine::World::CreateObject("Title", content)->AddComponent<engine::Label>();
        // Starts hidden, so an active panel later proves that the payment opened it.
        panel->SetActive(false);
        Modules::panelBonus = panel;
        return amount;
    }
};

TEST_F(GoalProgressTest, tenItemsInOneRunCompleteTheMissionAndPayIt) {
    Modules::LoadDataSave();
    engine::Label* amount = BuildBonusPanel();
    Modules::dataMissionsUse = "M1;X;2;10;0;250";
    Modules::ResetGame();
    // The record asks for 10 items. Nine calls return false and the tenth returns true, the sign
    // that this pickup finished the mission.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(GoalProgress::CountMissionItem());
    EXPECT_EQ(Modules::runItemMissions, 9);
    EXPECT_TRUE(GoalProgress::CountMissionItem());
    // The record's last field is 250 while 200 is paid. The balance and the popup must both show
    // the amount paid, not the one in the record.
    EXPECT_EQ(Modules::totalCoin, 200);
    EXPECT_EQ(amount->text, "x200");
    EXPECT_TRUE(Modules::panelBonus->activeSelf());
    EXPECT_EQ(Modules::dataMissionsUse, "");
    // The finished record moves from the Use field to the Old field and newMissions is cleared,
    // which together keep it from being offered again the same day.
    EXPECT_EQ(Modules::dataMissionsOld, "M1;X;2;10;0;250");
    EXPECT_FALSE(Modules::newMissions);
    // Further pickups count nothing once the mission is done.
    EXPECT_FALSE(GoalProgress::CountMissionItem());
    Relaunch();
    Modules::LoadDataSave();
    // Payment and completion are saved together; if one were lost, a relaunch could pay twice or
    // not at all.
    EXPECT_EQ(Modules::totalCoin, 200);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(Modules::dataMissionsOld, "M1;X;2;10;0;250");
}

TEST_F(GoalProgressTest, progressCountsWithinOneRun) {
    Modules::dataMissionsUse = "M1;X;2;10;0;250";
    Modules::ResetGame();
    for (int i = 0; i < 9; ++i) GoalProgress::CountMissionItem();
    // A new run drops the 9 of 10 collected but keeps the goal, so one more pickup would count as
    // the first and not complete it.
    Modules::ResetGame();
    EXPECT_EQ(Modules::runItemMissions, 0);
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
    EXPECT_EQ(Modules::totalCoin, 0);
}

TEST_F(GoalProgressTest, challengeLettersCountOnlyInOrder) {
    // Has to be set before ResetGame, which reads the record to build the required letters and
    // draw the reward.
    Modules::dataChallengeUse = "C1;X;RUN;2;5,8";
    Modules::ResetGame();
    ASSERT_EQ(Modules::listTextRequire, (StringList{"R", "U", "N"}));
    // The range 5,8 excludes its upper end, so the reward is 5, 6 or 7.
    EXPECT_GE(Modules::totalBonusChallenge, 5);
    EXPECT_LT(Modules::totalBonusChallenge, 8);
    // Drawn at the start of the run and kept here, because the payment must be this same number
    // and not a fresh draw.
    const int reward = Modules::totalBonusChallenge;
    const int boards = Modules::totalSkis;
    EXPECT_FALSE(GoalProgress::CollectChallengeLetter("R", 0));
    EXPECT_FALSE(GoalProgress::CollectChallengeLetter("R", 0));  // laid before the first was taken
    // One letter is collected, so index 1 is due and index 2 is refused without being remembered.
    // N has to be collected again after U.
    EXPECT_FALSE(GoalProgress::CollectChallengeLetter("N", 2));  // not reached yet
    EXPECT_EQ(Modules::listTextColect, StringList{"R"});
    EXPECT_FALSE(GoalProgress::CollectChallengeLetter("U", 1));
    EXPECT_TRUE(GoalProgress::CollectChallengeLetter("N", 2));
    // With 2 in the record's fourth field the reward is paid in hoverboards, added to those
    // already owned.
    EXPECT_EQ(Modules::totalSkis, boards + reward);
    EXPECT_EQ(Modules::dataChallengeUse, "");
    EXPECT_EQ(Modules::dataChallengeOld, "C1;X;RUN;2;5,8");
}

TEST_F(GoalProgressTest, theChallengePanelColoursCollectedLetters) {
    engine::SceneObject* panel = engine::World::CreateObject("panelChallenge");
    engine::SceneObject* content = engine::World::CreateObject("Content", panel);
    std::vector<engine::Label*> slots;
    // Five slots for a three-letter word: the first three get R, U and N, and the fourth must be
    // hidden.
    for (int i = 0; i < 5; ++i)
        slots.push_back(
            engine::World::CreateObject("Text", content)->AddComponent<engine::Label>());
    Modules::panelChallenge = panel;
    Modules::dataChallengeUse = "C1;X;RUN;1;5,8";
    Modules::ResetGame();
    GoalProgress::CollectChallengeLetter("R", 0);
    EXPECT_EQ(slots[0]->text, "R");
    EXPECT_EQ(slots[2]->text, "N");
    // Yellow marks a collected letter; the next slot keeps the dark blue of a letter still to be
    // found.
    EXPECT_EQ(slots[0]->color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(slots[1]->color, glm::vec4(0, 40 / 255.0f, 70 / 255.0f, 1));
    EXPECT_TRUE(slots[2]->gameObject().activeSelf());
    EXPECT_FALSE(slots[3]->gameObject().activeSelf());
}

}  // namespace
}  // namespace velmora::game
