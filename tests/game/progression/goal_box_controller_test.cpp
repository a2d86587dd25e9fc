// The mission and challenge boxes against a real velmora-server on
// 127.0.0.1: goals published with the admin command are fetched with the
// polling rule, checked on receipt, accepted and kept across a relaunch.
#include "game/progression/goal_box_controller.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"
#include "progression_test_support.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

class GoalBoxTest : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        server_ = std::make_unique<testing::GoalServer>();
        ASSERT_TRUE(server_->Running());
        // The game is pointed at the server before any box exists, so the first fetch already goes
        // to it.
        server_->PointGameAtIt();
        // Both kinds start as on a new day, so a record equal to the last completed one is not
        // refused unless a test clears the flag.
        Modules::newMissions = Modules::newChallenge = true;
    }
    void TearDown() override {
        // Released before the base class tears down; left to the member's destructor, the server
        // would go only afterwards.
        server_.reset();
        StateFixture::TearDown();
    }

    // Returns the admin command's result. Tests assert 0, so that a later empty offer can't be
    // blamed on a record that was never published.
    int Publish(const std::string& command, const std::string& record) {
        return server_->Publish(command, record);
    }

    template <class Box>
    Box* MakeBox() {
        Box* box = engine::World::CreateObject("Box")->AddComponent<Box>();
        // One frame passes before the box is handed out, so StartShowMessage is called on a
        // component that has already been through a frame.
        RunFrames(1);
        return box;
    }

    // Must follow StartShowMessage or a drop, and come before the Modules fields are read, because
    // the fetch runs on after those calls return. ASSERT_TRUE needs a void function and on failure
    // leaves only this helper, with the failure recorded.
    static void AwaitFetch(const GoalBoxController& box) {
        ASSERT_TRUE(testing::GoalServer::AwaitFetch(box));
    }

    std::unique_ptr<testing::GoalServer> server_;
};

TEST_F(GoalBoxTest, aPublishedMissionIsFetchedAcceptedAndKeptAcrossARelaunch) {
    Modules::LoadDataSave();
    ASSERT_EQ(Publish("publish-mission", "M1;X;2;10;0;250"), 0);
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(true);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsNew, "M1;X;2;10;0;250");
    // The first offer after launch is taken without asking.
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
    // Accepting also unpacks the record: the fourth field, 10, becomes the number of items to
    // collect.
    EXPECT_EQ(Modules::totalItemMissions, 10);
    // Taking an offer without asking happens once; with the flag cleared, a later offer waits for
    // the button.
    EXPECT_FALSE(Modules::autoGetMissions);
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

TEST_F(GoalBoxTest, droppingAGoalShowsTheCurrentOfferToAccept) {
    ASSERT_EQ(Publish("publish-challenge", "C1;X;RUN;1;5,8"), 0);
    // Without automatic acceptance the fetched record stays in dataChallengeNew, and
    // dataChallengeUse is empty until the button is pressed.
    Modules::autoGetChallenge = false;
    auto* box = MakeBox<ChallengeController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataChallengeNew, "C1;X;RUN;1;5,8");
    EXPECT_EQ(Modules::dataChallengeUse, "");
    box->ButtonApplyCancelClick();  // accept
    EXPECT_EQ(Modules::dataChallengeUse, "C1;X;RUN;1;5,8");
    // Acceptance splits RUN into its letters, in the order in which they must be collected.
    EXPECT_EQ(Modules::listTextRequire, (StringList{"R", "U", "N"}));
    box->ButtonApplyCancelClick();  // drop: the box fetches again
    EXPECT_EQ(Modules::dataChallengeUse, "");
    // The same button accepts or drops depending on whether a goal is in use, so the new offer has
    // to arrive before it is pressed again.
    AwaitFetch(*box);
    box->ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataChallengeUse, "C1;X;RUN;1;5,8");
}

TEST_F(GoalBoxTest, aRecordTheGameCannotShowOffersNothing) {
    // Valid for the server, but the game has three mission items only.
    ASSERT_EQ(Publish("publish-mission", "M1;X;20;10;0;250"), 0);
    // The record passed the server's check, so the refusal has to come from the game, and it shows
    // in dataMissionsNew as well as in dataMissionsUse.
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsNew, "");
    EXPECT_EQ(Modules::dataMissionsUse, "");
}

TEST_F(GoalBoxTest, theGoalCompletedTodayIsNotOfferedAgain) {
    ASSERT_EQ(Publish("publish-mission", "M1;X;2;10;0;250"), 0);
    Modules::dataMissionsOld = "M1;X;2;10;0;250";
    // Overrides the true from SetUp. Only together with the equal dataMissionsOld does this block
    // the offer.
    Modules::newMissions = false;
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    // On a new day the same record comes back.
    Modules::newMissions = true;
    box->StartShowMessage(false);
    AwaitFetch(*box);
    // No button was pressed: automatic acceptance is still on, because the refused offer did not
    // use it up.
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

TEST_F(GoalBoxTest, noServerOffersNothingAndKeepsTheAcceptedGoal) {
    // The game still holds the stopped server's address, so the fetch is really tried. AwaitFetch
    // must succeed all the same, as a failed fetch also has to end.
    server_->Stop();
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    // Set directly, since nothing can be fetched. The next StartShowMessage must see a goal in use
    // and start no request.
    Modules::dataMissionsUse = "M1;X;2;10;0;250";
    box->StartShowMessage(false);
    EXPECT_FALSE(box->Fetching());  // an accepted goal is never fetched again
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

}  // namespace
}  // namespace velmora::game
