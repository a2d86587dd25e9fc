// The mission and challenge boxes against a real velmora-server on
// 127.0.0.1: goals published with the admin command are fetched with the
// polling rule, checked on receipt, accepted and kept across a relaunch.
#include "game/progression/goal_box_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/web_client.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"
#include "tests/server/server_fixture.h"

namespace velmora::game {
namespace {

namespace st = server::testing;

class GoalBoxTest : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        db_ = std::make_unique<st::TestDatabase>(st::Backend::sqlite);
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = db_->dir().string();
        server_ = st::StartServer(*db_, config);
        ASSERT_TRUE(server_);
        Modules::SetServerBase("http://127.0.0.1:" + std::to_string(server_->Port()) + "/");
        Modules::listMissions.resize(3);
        for (const char* letter : {"R", "U", "N"}) Modules::listChallenge.push_back({letter, {}});
        Modules::newMissions = Modules::newChallenge = true;
    }
    void TearDown() override {
        server_.reset();
        StateFixture::TearDown();
    }

    int Publish(const std::string& command, const std::string& record) {
        const std::string line = st::VelmoraServerBinary() + " " + command + " '" + record +
                                 "' --db '" + db_->url() + "' >/dev/null 2>&1";
        return std::system(line.c_str());
    }

    template <class Box>
    Box* MakeBox() {
        Box* box = engine::World::CreateObject("Box")->AddComponent<Box>();
        RunFrames(1);
        return box;
    }

    // Frames, with the web client pumped between them as the app does,
    // until the box's fetch has ended.
    static void AwaitFetch(const GoalBoxController& box) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (box.Fetching() && std::chrono::steady_clock::now() < deadline) {
            engine::WebClient::Shared().Pump();
            RunFrames(1);
        }
        ASSERT_FALSE(box.Fetching());
    }

    std::unique_ptr<st::TestDatabase> db_;
    std::unique_ptr<server::Server> server_;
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
    EXPECT_EQ(Modules::totalItemMissions, 10);
    EXPECT_FALSE(Modules::autoGetMissions);
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

TEST_F(GoalBoxTest, droppingAGoalShowsTheCurrentOfferToAccept) {
    ASSERT_EQ(Publish("publish-challenge", "C1;X;RUN;1;5,8"), 0);
    Modules::autoGetChallenge = false;
    auto* box = MakeBox<ChallengeController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataChallengeNew, "C1;X;RUN;1;5,8");
    EXPECT_EQ(Modules::dataChallengeUse, "");
    box->ButtonApplyCancelClick();  // accept
    EXPECT_EQ(Modules::dataChallengeUse, "C1;X;RUN;1;5,8");
    EXPECT_EQ(Modules::listTextRequire, (StringList{"R", "U", "N"}));
    box->ButtonApplyCancelClick();  // drop: the box fetches again
    EXPECT_EQ(Modules::dataChallengeUse, "");
    AwaitFetch(*box);
    box->ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataChallengeUse, "C1;X;RUN;1;5,8");
}

TEST_F(GoalBoxTest, aRecordTheGameCannotShowOffersNothing) {
    // Valid for the server, but the game has three mission items only.
    ASSERT_EQ(Publish("publish-mission", "M1;X;20;10;0;250"), 0);
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsNew, "");
    EXPECT_EQ(Modules::dataMissionsUse, "");
}

TEST_F(GoalBoxTest, theGoalCompletedTodayIsNotOfferedAgain) {
    ASSERT_EQ(Publish("publish-mission", "M1;X;2;10;0;250"), 0);
    Modules::dataMissionsOld = "M1;X;2;10;0;250";
    Modules::newMissions = false;
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    // On a new day the same record comes back.
    Modules::newMissions = true;
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

TEST_F(GoalBoxTest, noServerOffersNothingAndKeepsTheAcceptedGoal) {
    server_.reset();
    auto* box = MakeBox<MissionsController>();
    box->StartShowMessage(false);
    AwaitFetch(*box);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    Modules::dataMissionsUse = "M1;X;2;10;0;250";
    box->StartShowMessage(false);
    EXPECT_FALSE(box->Fetching());  // an accepted goal is never fetched again
    EXPECT_EQ(Modules::dataMissionsUse, "M1;X;2;10;0;250");
}

}  // namespace
}  // namespace velmora::game
