// The free-reward dialogs half way through the cooldown, in English, Arabic
// and Japanese; pictures in <build>/pictures/.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/free_reward_dialog.h"
#include "game/progression/cooldown_reward.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/game/progression/progression_test_support.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

// Gives each language run an empty save store of its own, opened before the test body and closed
// after it.
class FreeRewardPicture : public PageFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        game::Modules::ResetAllFields();
        game::SaveLoadData::CloseStore();
        // The parameter is part of the folder name, so runs for different languages never share a
        // save file. Removing the folder first clears whatever an interrupted run left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-free-reward-" + std::to_string(GetParam()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(game::SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error)) << error;
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so the database file is no longer open
        // when it goes.
        game::SaveLoadData::CloseStore();
        game::Modules::ResetAllFields();
        std::filesystem::remove_all(dir_);
        PageFixture::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_P(FreeRewardPicture, theBarShowsTheCooldownHalfRun) {
    game::Modules::indexLanguage = GetParam();
    game::Modules::totalKey = 4;
    // A stamp 30 seconds old against the 60 second cooldown set below gives a fill of 30 / 60 =
    // 0.5. The tolerance of 0.05 leaves room for 3 seconds of running time.
    game::testing::StampSecondsAgo("GetKey", 30);
    engine::SceneObject* root = content::BuildFreeRewardDialog(canvas, true);
    root->SetActive(true);
    auto* dialog = root->GetComponent<game::CooldownReward>();
    ASSERT_NE(dialog, nullptr);
    dialog->secondsCooldown = 60;
    engine::FrameLoop::RunFrame(1.0f / 60);
    dialog->ShowMessageBox();
    const engine::PixelImage picture = RenderPage(2);
    EXPECT_NEAR(dialog->runProgress->fillAmount, 0.5f, 0.05f);
    // With half the cooldown still to run, the reward must not be claimable yet.
    EXPECT_FALSE(dialog->allowClick);
    EXPECT_TRUE(SavePicture(picture, "free_keys_" + std::to_string(GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeRewardPicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
