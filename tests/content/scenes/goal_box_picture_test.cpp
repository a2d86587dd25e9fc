// The mission and challenge boxes showing an offer from a real server on
// 127.0.0.1, in English, Arabic and Japanese; pictures in <build>/pictures/.
#include <gtest/gtest.h>

#include "content/scenes/goal_box.h"
#include "engine/core/world.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"
#include "tests/game/progression/progression_test_support.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

// Runs a goal server for the length of each test. A test publishes its offer first, then opens the
// box, and checks the texts only once Fetched has returned.
class GoalBoxPicture : public PageFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        game::Modules::ResetAllFields();
        server_ = std::make_unique<game::testing::GoalServer>();
        ASSERT_TRUE(server_->Running());
        server_->PointGameAtIt();
        // Set after ResetAllFields, which would otherwise wipe the language and both flags.
        game::Modules::indexLanguage = GetParam();
        game::Modules::autoGetMissions = game::Modules::autoGetChallenge = false;
    }
    void TearDown() override {
        // Destroyed here by hand, since the member would otherwise outlive the page teardown and
        // last until the fixture itself is destroyed.
        server_.reset();
        game::Modules::ResetAllFields();
        PageFixture::TearDown();
    }
    // Waits for the box's fetch to end before rendering. A failed wait is recorded but does not
    // stop the test, so a picture is still made to look at.
    engine::PixelImage Fetched(const game::GoalBoxController& box) {
        EXPECT_TRUE(game::testing::GoalServer::AwaitFetch(box));
        return RenderPage(2);
    }
    int Publish(const std::string& command, const std::string& record) {
        return server_->Publish(command, record);
    }
    std::unique_ptr<game::testing::GoalServer> server_;
};

TEST_P(GoalBoxPicture, theMissionBoxShowsTheOfferToAccept) {
    // Of this record, the 10 must come out as "x10" and the 250 as "x250" in the box.
    ASSERT_EQ(Publish("publish-mission", "M1;X;2;10;0;250"), 0);
    engine::SceneObject* host = engine::World::CreateObject("MainPage");
    engine::SceneObject* dialog = content::BuildMissionsBox(canvas, host);
    dialog->SetActive(true);
    // The controller is looked up on the host object, not on the dialog that the builder returns.
    auto* box = host->GetComponent<game::MissionsController>();
    engine::FrameLoop::RunFrame(1.0f / 60);
    box->StartShowMessage(true);
    EXPECT_TRUE(SavePicture(Fetched(*box), "missions_box_" + std::to_string(GetParam()) + ".png"));
    EXPECT_EQ(box->numRequire->text, "x10");
    EXPECT_EQ(box->numResult->text, "x250");
}

TEST_P(GoalBoxPicture, theChallengeBoxShowsTheWord) {
    // The third field is the word, which the box must show unchanged in every language.
    ASSERT_EQ(Publish("publish-challenge", "C1;X;RUN;1;5,8"), 0);
    engine::SceneObject* host = engine::World::CreateObject("MainPage");
    engine::SceneObject* dialog = content::BuildChallengeBox(canvas, host);
    dialog->SetActive(true);
    auto* box = host->GetComponent<game::ChallengeController>();
    engine::FrameLoop::RunFrame(1.0f / 60);
    box->StartShowMessage(true);
    EXPECT_TRUE(SavePicture(Fetched(*box), "challenge_box_" + std::to_string(GetParam()) + ".png"));
    EXPECT_EQ(box->textValueText->text, "RUN");
}

INSTANTIATE_TEST_SUITE_P(Languages, GoalBoxPicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
