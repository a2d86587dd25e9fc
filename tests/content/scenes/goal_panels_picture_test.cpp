// The HUD's goal panels during a run: a mission at 3/10, a challenge with
// its first letter collected, and the reward popup; pictures in
// <build>/pictures/.
#include <gtest/gtest.h>

#include "content/scenes/goal_panels.h"
#include "engine/ui/label.h"
#include "game/progression/goal_progress.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

using GoalPanelsPicture = PageFixture;

// Drives the mission and challenge counters through the game's shared module fields, then checks
// the text that reaches the panels and saves a picture of them. The panels and data strings go
// into those fields before the two resets, and the counting and the letter follow the resets.
TEST_F(GoalPanelsPicture, showCountsLettersAndTheReward) {
    game::Modules::ResetAllFields();
    const content::GoalPanels panels = content::BuildGoalPanels(canvas);
    game::Modules::panelMissions = panels.missions;
    game::Modules::panelChallenge = panels.challenge;
    game::Modules::panelBonus = panels.bonus;
    game::Modules::dataMissionsUse = "M1;X;0;10;1;3";
    game::Modules::dataChallengeUse = "C1;X;RUN;1;5,8";
    game::Modules::ResetMissions();
    game::Modules::ResetChallenge();
    // The mission string holds 0 and 10, so three counts turn the label into 3/10.
    for (int i = 0; i < 3; ++i) game::GoalProgress::CountMissionItem();
    game::GoalProgress::CollectChallengeLetter("R", 0);
    // Two nested objects share the name TextMissions, and the label sits on the inner one.
    engine::SceneObject* count = game::Modules::panelMissions->FindChild("TextMissions");
    EXPECT_EQ(count->FindChild("TextMissions")->GetComponent<engine::Label>()->text, "3/10");
    EXPECT_TRUE(game::Modules::panelChallenge->activeSelf());
    EXPECT_EQ(game::GoalProgress::BonusMissionsChallenge(0, "", 350), 400);
    const engine::PixelImage picture = RenderPage(2);
    EXPECT_TRUE(SavePicture(picture, "goal_panels.png"));
    game::Modules::ResetAllFields();
}

}  // namespace
}  // namespace velmora::pictures
