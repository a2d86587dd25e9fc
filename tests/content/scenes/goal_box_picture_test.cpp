// The mission and challenge boxes showing an offer from a real server on
// 127.0.0.1, in English, Arabic and Japanese; pictures in <build>/pictures/.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "content/scenes/goal_box.h"
#include "engine/core/world.h"
#include "engine/platform/web_client.h"
#include "engine/render/image_codec.h"
#include "game/progression/challenge_controller.h"
#include "game/progression/missions_controller.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"
#include "tests/server/server_fixture.h"

namespace velmora::pictures {
namespace {

namespace st = server::testing;

class GoalBoxPicture : public PageFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        db_ = std::make_unique<st::TestDatabase>(st::Backend::sqlite);
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = db_->dir().string();
        server_ = st::StartServer(*db_, config);
        ASSERT_TRUE(server_);
        game::Modules::ResetAllFields();
        game::Modules::SetServerBase("http://127.0.0.1:" + std::to_string(server_->Port()) + "/");
        game::Modules::indexLanguage = GetParam();
        game::Modules::listMissions.resize(3);
        for (const char* letter : {"R", "U", "N"})
            game::Modules::listChallenge.push_back({letter, {}});
        game::Modules::autoGetMissions = game::Modules::autoGetChallenge = false;
    }
    void TearDown() override {
        server_.reset();
        game::Modules::ResetAllFields();
        PageFixture::TearDown();
    }
    engine::PixelImage Fetched(const game::GoalBoxController& box) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (box.Fetching() && std::chrono::steady_clock::now() < deadline) {
            engine::WebClient::Shared().Pump();
            engine::FrameLoop::RunFrame(1.0f / 60);
        }
        return RenderPage(2);
    }
    void Save(const engine::PixelImage& image, const std::string& name) {
        const char* dir = std::getenv("VELMORA_BINARY_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "pictures";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::ImageCodec::WritePng((folder / name).string(), image));
    }
    int Publish(const std::string& command, const std::string& record) {
        const std::string line = st::VelmoraServerBinary() + " " + command + " '" + record +
                                 "' --db '" + db_->url() + "' >/dev/null 2>&1";
        return std::system(line.c_str());
    }
    std::unique_ptr<st::TestDatabase> db_;
    std::unique_ptr<server::Server> server_;
};

TEST_P(GoalBoxPicture, theMissionBoxShowsTheOfferToAccept) {
    ASSERT_EQ(Publish("publish-mission", "M1;X;2;10;0;250"), 0);
    game::MissionsController* box = content::BuildMissionsBox(canvas);
    engine::FrameLoop::RunFrame(1.0f / 60);
    box->StartShowMessage(true);
    Save(Fetched(*box), "missions_box_" + std::to_string(GetParam()) + ".png");
    EXPECT_EQ(box->numRequire->text, "x10");
    EXPECT_EQ(box->numResult->text, "x250");
}

TEST_P(GoalBoxPicture, theChallengeBoxShowsTheWord) {
    ASSERT_EQ(Publish("publish-challenge", "C1;X;RUN;1;5,8"), 0);
    game::ChallengeController* box = content::BuildChallengeBox(canvas);
    engine::FrameLoop::RunFrame(1.0f / 60);
    box->StartShowMessage(true);
    Save(Fetched(*box), "challenge_box_" + std::to_string(GetParam()) + ".png");
    EXPECT_EQ(box->textValueText->text, "RUN");
}

INSTANTIATE_TEST_SUITE_P(Languages, GoalBoxPicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
