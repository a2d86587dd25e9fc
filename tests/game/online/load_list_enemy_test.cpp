// The run's rivals from the country board of a real velmora-server.
#include "game/online/load_list_enemy.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/web_client.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/game/online/score_server_fixture.h"

namespace velmora::game::testing {
namespace {

class RivalLoader : public ScoreServerTest {
  protected:
    // Another player's upload, sent as their game would.
    void Player(const std::string& id, const std::string& name, float score,
                const std::string& country) {
        // Writes the player's identity into the shared fields and the store, where the upload form
        // reads it, so a test has to put its own country, name and score back afterwards.
        SaveLoadData::SaveData("CodeCountry", country, true);
        Modules::fbName = name;
        Modules::totalScore = score;
        auto request =
            engine::WebClient::Shared().Post(Modules::linkPost, ScoreUpload::Form(id, {}, ""));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_EQ(request->Text(), "Done");
    }
};

// The best is 1000: Lan's 1500 and Minh's equal 1000 stay, Quang's 999 falls below and Zoe's 9000
// belongs to another country. The uploader is listed too, after Minh on the same score.
TEST_F(RivalLoader, rivalsAreTheCountrysPlayersAtOrAboveTheBestInBoardOrder) {
    Player("p1500", "Lan", 1500, "VN");
    Player("p1000", "Minh", 1000, "VN");
    Player("p999", "Quang", 999, "VN");
    Player("pfr", "Zoe", 9000, "FR");
    SaveLoadData::SaveData("CodeCountry", "VN", true);
    Modules::fbName = "Tester";
    Modules::totalScore = 1000;

    auto* loader = engine::World::CreateObject("ListResources")->AddComponent<LoadListEnemy>();
    for (int run = 0; run < 2; ++run) {  // a second run starts over, not on top
        loader->CallStart();
        EXPECT_TRUE(Modules::fbHighScore.empty());
        ASSERT_TRUE(RunUntil([] { return Modules::fbHighScore.size() == 3; }));
        // The lists are already full here; the extra frames give a late or repeated reply the
        // chance to add a fourth entry before the lists are compared.
        Frames(30);
        EXPECT_EQ(Modules::fbNameEnemy, (StringList{"Lan", "Minh", "Tester"}));
        EXPECT_EQ(Modules::fbHighScore, (FloatList{1500, 1000, 1000}));
        EXPECT_EQ(Modules::fbAvatarEnemy, (StringList{"Null", "Null", "Null"}));
    }
}

TEST_F(RivalLoader, aFailedUploadKeepsRetryingAndLeavesTheListsEmpty) {
    server_->Stop();
    auto* loader = engine::World::CreateObject("ListResources")->AddComponent<LoadListEnemy>();
    // A leftover score, so the empty list after CallStart shows that the start cleared it.
    Modules::fbHighScore = {5};
    loader->CallStart();
    EXPECT_TRUE(Modules::fbHighScore.empty());
    // Each frame is 1/60 s of game time, so this covers 2.5 s.
    for (int i = 0; i < 150; ++i) Frames(1);  // past a retry of the board wait
    EXPECT_FALSE(loader->statusPost);
    EXPECT_TRUE(loader->IsInvoking("PostScoreWorld"));
    EXPECT_TRUE(Modules::fbHighScore.empty());
}

}  // namespace
}  // namespace velmora::game::testing
