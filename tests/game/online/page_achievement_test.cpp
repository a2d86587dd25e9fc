// The leaderboard page's boards and tabs against a real velmora-server.
#include "game/online/page_achievement.h"

#include <gtest/gtest.h>

#include "engine/platform/web_client.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"
#include "game/state/row_direction.h"
#include "game/state/save_load_data.h"
#include "tests/game/online/board_templates.h"
#include "tests/game/online/score_server_fixture.h"

namespace velmora::game::testing {
namespace {

// Sets up a page with three server-backed boards on code-made templates. The uploads go through
// the same form as the game's own, so the rows the page shows have travelled through the server.
class LeaderboardPage : public ScoreServerTest {
  protected:
    void SetUp() override {
        ScoreServerTest::SetUp();
        // The page sits on the object held in Modules::containAchievement, so switching that
        // object off closes the page in the tests below.
        engine::SceneObject* root = engine::World::CreateObject("ContainAchievement");
        Modules::containAchievement = root;
        page_ = root->AddComponent<PageAchievement>();
        UseBoardTemplates(page_->country, "Country");
        UseBoardTemplates(page_->world, "World");
        UseBoardTemplates(page_->multiplayer, "Multiplayer");
        page_->parentListFriend = engine::World::CreateObject("ParentListFriend");
        page_->panelFBLogin = engine::World::CreateObject("PanelFBLogin");
        page_->panelLoadingA = engine::World::CreateObject("PanelLoadingA");
    }
    // Sends one player's score and wins and waits for the reply. It overwrites the shared name,
    // score and country, which the caller sets back before the page uploads for itself.
    void Upload(const std::string& id, const std::string& name, float score,
                const std::string& country, int wins) {
        SaveLoadData::SaveData("CodeCountry", country, true);
        Modules::fbName = name;
        Modules::totalScore = score;
        auto request = engine::WebClient::Shared().Post(Modules::linkPost,
                                                        ScoreUpload::Form(id, {wins, 0, 0}, ""));
        ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
        ASSERT_EQ(request->Text(), "Done");
    }
    // Counts 0 while no board has been built, so a wait can poll it from the first frame.
    size_t Rows(const LeaderboardBoard& board) {
        engine::SceneObject* top = board.panelTop.Get();
        return top ? top->FindChild("Content")->childCount() : 0;
    }
    PageAchievement* page_ = nullptr;
};

// Country VN holds Lan and Tester, the world board adds Zoe from FR, and the multiplayer board has
// Lan alone, the one player with a win. Hence the 2, 3 and 1 rows awaited below.
TEST_F(LeaderboardPage, uploadsThenFillsTheCountryWorldAndMultiplayerBoards) {
    Upload("racer", "Lan", 3000, "VN", 4);
    Upload("walker", "Zoe", 9000, "FR", 0);
    SaveLoadData::SaveData("CodeCountry", "VN", true);
    Modules::fbName = "Tester";
    Modules::totalScore = 1200;
    page_->CallStart();
    EXPECT_TRUE(page_->country.panelLoading->activeSelf());
    EXPECT_TRUE(page_->panelFBLogin->activeSelf());  // not logged in to the network
    ASSERT_TRUE(RunUntil([&] {
        return Rows(page_->country) == 2 && Rows(page_->world) == 3 &&
               Rows(page_->multiplayer) == 1;
    }));
    EXPECT_TRUE(page_->statusPost);
    EXPECT_FALSE(page_->country.panelLoading->activeSelf());
    EXPECT_EQ(page_->world.panelTop->parent(), page_->world.parentList.Get());

    page_->ButtonTopWorldClick();
    EXPECT_TRUE(page_->world.parentList->activeSelf());
    EXPECT_FALSE(page_->country.parentList->activeSelf());
    EXPECT_FALSE(page_->parentListFriend->activeSelf());
    page_->ButtonTopMultiplayerClick();
    EXPECT_TRUE(page_->multiplayer.parentList->activeSelf());
    EXPECT_FALSE(page_->world.parentList->activeSelf());  // one board at a time

    // Reopened, the page shows the boards it has at once.
    engine::SceneObject* shown = page_->country.panelTop.Get();
    // No frame runs between the call and the checks, so what they see is the earlier board itself,
    // the same object, and not one rebuilt from a new reply.
    page_->CallStart();
    EXPECT_FALSE(page_->country.panelLoading->activeSelf());
    EXPECT_EQ(page_->country.panelTop.Get(), shown);
}

TEST_F(LeaderboardPage, aFailedUploadLeavesTheLoadingPanelsAndAClosedPageStops) {
    server_->Stop();
    page_->CallStart();
    // The frames cover 2 s of game time. PostScoreWorld is still scheduled after them, so a failed
    // upload does not end the attempts.
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_FALSE(page_->statusPost);
    EXPECT_TRUE(page_->country.panelLoading->activeSelf());
    EXPECT_TRUE(page_->IsInvoking("PostScoreWorld"));
    Modules::containAchievement->SetActive(false);
    EXPECT_FALSE(page_->IsInvoking());
}

TEST_F(LeaderboardPage, theDoubleCoinsOfferBlinksAfterARunAndPaysTheRunsCoinsOnce) {
    engine::SceneObject* offer = engine::World::CreateObject("DoubleCoins");
    auto* picture = offer->AddComponent<engine::Image>();
    page_->doubleCoin = offer->AddComponent<engine::Button>();
    page_->textDoubleCoin =
        engine::World::CreateObject("Text", offer)->AddComponent<engine::Label>();
    page_->textCoin = engine::World::CreateObject("TextCoin")->AddComponent<engine::Label>();
    server_->Stop();  // the boards are not what this is about

    Modules::showScorePlay = true;
    // The run's 40 coins are already within the total of 140, so the reward adds 40 once more:
    // 180, in the field, the store and the label.
    Modules::coinPlayer = 40;
    Modules::totalCoin = 140;  // the run's coins are banked by the run end
    page_->CallStart();
    EXPECT_TRUE(page_->doubleCoin->interactable);
    EXPECT_TRUE(page_->IsInvoking("BlinkDoubleCoin"));
    EXPECT_EQ(picture->color, page_->colorBlinkCoinB);  // the first blink is at once
    page_->CallReward(false);                           // loaded, or not watched to the end
    EXPECT_EQ(Modules::totalCoin, 140);
    page_->CallReward(true);
    EXPECT_EQ(Modules::totalCoin, 180);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "180") << "saved at once";
    EXPECT_EQ(page_->textCoin->text, "180");
    EXPECT_FALSE(page_->doubleCoin->interactable);
    EXPECT_FALSE(page_->IsInvoking("BlinkDoubleCoin"));
    EXPECT_EQ(picture->color, page_->colorBlinkCoinA);
    // The first reward left the button not interactable, and a repeat leaves the total at 180
    // instead of 220.
    page_->CallReward(true);
    EXPECT_EQ(Modules::totalCoin, 180) << "paid once";

    // From the menu: the totals and no offer; a reward for a closed page pays nothing.
    page_->CallStart();
    // showScorePlay is not set again here, so the offer of the first opening does not carry over
    // to this one.
    EXPECT_FALSE(page_->doubleCoin->interactable);
    EXPECT_FALSE(page_->IsInvoking("BlinkDoubleCoin"));
    // Switched on by hand so that the button alone would let the reward through; the total then
    // stays at 180 because the page is closed.
    page_->doubleCoin->interactable = true;
    Modules::containAchievement->SetActive(false);
    page_->CallReward(true);
    EXPECT_EQ(Modules::totalCoin, 180);
}

class RowDirection : public engine::testing::EngineResetTest {
  protected:
    void TearDown() override {
        Modules::ResetAllFields();
        EngineResetTest::TearDown();
    }
};

TEST_F(RowDirection, arabicRowsReadFromTheRightAndMirrorTwiceIsTheAuthoredRow) {
    engine::SceneObject* row = engine::World::CreateObject("Item");
    row->AddComponent<engine::RectTransform>();
    engine::SceneObject* name = engine::World::CreateObject("Name", row);
    auto* rt = name->AddComponent<engine::RectTransform>();
    // Anchored to the left edge at mid height, with an x of 210. Mirroring swaps the anchor's x
    // from 0 to 1 and negates the offset to -210, which puts the name as far from the right edge;
    // y is left alone.
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->SetAnchoredPosition({210, 3});
    auto* label = name->AddComponent<engine::Label>();
    label->alignment = engine::TextAnchor::MiddleLeft;
    EXPECT_TRUE(row_direction::RightToLeft(6));
    EXPECT_FALSE(row_direction::RightToLeft(0));
    EXPECT_FALSE(row_direction::RightToLeft(7));
    Modules::indexLanguage = 6;
    // The flag belongs to the caller and records which way the row now stands. LayOut compares it
    // with the language and flips only on a difference, so a second call in the same language does
    // not undo the first.
    bool mirrored = false;
    row_direction::LayOut(*row, mirrored);
    EXPECT_TRUE(mirrored);
    EXPECT_EQ(rt->anchorMin, glm::vec2(1, 0.5f));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-210, 3));
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleRight);
    row_direction::LayOut(*row, mirrored);  // still Arabic: nothing more
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-210, 3));
    Modules::indexLanguage = 0;
    row_direction::LayOut(*row, mirrored);
    EXPECT_FALSE(mirrored);
    EXPECT_EQ(rt->anchorMax, glm::vec2(0, 0.5f));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(210, 3));
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleLeft);
}

}  // namespace
}  // namespace velmora::game::testing
