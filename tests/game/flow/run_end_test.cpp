// Continues, the first-run bonus, game over and its pages, the banner.
#include "game/flow/run_end.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/time.h"
#include "game/flow/message_buy_keys.h"
#include "game/flow/message_pause_game.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "tests/game/flow/flow_fixture.h"

namespace velmora::game {
namespace {

using testing::FlowFixture;

// A number of continues already paid for in this run, and the price of the next one in keys.
struct PriceCase {
    int timeSaveMe;
    int price;
};

// Needs no flow fixture: the price depends on timeSaveMe, which each case sets for itself.
class SaveMePrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(SaveMePrice, doublesPerContinueAndHoldsAtTheLargestInt) {
    Modules::timeSaveMe = GetParam().timeSaveMe;
    EXPECT_EQ(RunEnd::SaveMePrice(), GetParam().price);
}

// The price is 2 to the power of the continues used, so 10 gives 1024. The case of 30 is the last
// power that fits a 32-bit int. From 31 on the price stays at INT_MAX, and 64 also exceeds the
// width of a 64-bit shift, so the cap has to be chosen before any shifting.
INSTANTIATE_TEST_SUITE_P(Cases, SaveMePrice,
                         ::testing::Values(PriceCase{0, 1}, PriceCase{1, 2}, PriceCase{2, 4},
                                           PriceCase{10, 1024}, PriceCase{30, 1 << 30},
                                           PriceCase{31, INT_MAX}, PriceCase{64, INT_MAX}));

using RunEndFlow = FlowFixture;

TEST_F(RunEndFlow, continuesCostOneTwoFourKeysAndResetGameStartsOver) {
    Modules::totalKey = 4;
    Modules::statusGame = StatusGame::over;
    EXPECT_TRUE(RunEnd::HandleReborn());
    EXPECT_EQ(Modules::totalKey, 3);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // The first continue put the game back into play, so the phase is set to over again for the
    // next one.
    Modules::statusGame = StatusGame::over;
    EXPECT_TRUE(RunEnd::HandleReborn());
    EXPECT_EQ(Modules::totalKey, 1);
    Modules::statusGame = StatusGame::over;
    EXPECT_FALSE(RunEnd::HandleReborn());  // 4 needed, 1 owned: nothing changes
    EXPECT_EQ(Modules::totalKey, 1);
    // The refused attempt is not counted: two continues were paid for, and the price stays at 4.
    EXPECT_EQ(Modules::timeSaveMe, 2);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    // The reset takes the count back to zero, and with it the price to 2 to the power of 0, which
    // is 1.
    Modules::ResetGame();
    EXPECT_EQ(RunEnd::SaveMePrice(), 1);
}

TEST_F(RunEndFlow, theKeysBoxShowsTheKeysNeededAndOwned) {
    // The box writes its numbers into labels held by the page, so the page and both labels must
    // exist before it is shown.
    auto* page = engine::World::CreateObject("MainCamera")->AddComponent<PageMainGame>();
    page->textNeedKeys = LabelOn("TextNeedKeys");
    page->textTotalKeySave = LabelOn("TextTotalKeySave");
    Modules::totalKey = 1;
    // One continue already used makes the next cost 2, which is the number expected at the end of
    // the text.
    Modules::timeSaveMe = 1;
    engine::World::CreateObject("MesNotEnoughKey")
        ->AddComponent<MessageBuyKeys>()
        ->StartShowMessage();
    EXPECT_EQ(page->textNeedKeys->text, AllLanguages::playKeyNeed()[0] + " 2");
    EXPECT_EQ(page->textTotalKeySave->text, "1");
}

TEST_F(RunEndFlow, theFirstGameOverPaysTheBonusOnceAndTheNextGoesToTheResult) {
    Modules::coinPlayer = 12;
    // Opening an offer arms the end of the run. EndOfRun then does its work one time and reports
    // true, so each new game over needs its own BeginOffer.
    RunEnd::BeginOffer();
    EXPECT_TRUE(RunEnd::EndOfRun());
    // The 12 coins of the run are not in the total yet: the first game over stops at the bonus box
    // and does not reach the result.
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_EQ(Modules::listSkisUnlock, (StringList{"001", "002"}));
    EXPECT_TRUE(Modules::bonusFirstBox->activeSelf());
    // The bonus box takes the place of the result page here, so that page has not been started.
    EXPECT_EQ(achievement->starts, 0);

    RunEnd::BeginOffer();
    EXPECT_TRUE(RunEnd::EndOfRun());
    // The coins of the run are banked this time, 5000 + 12, and no second bonus is added.
    EXPECT_EQ(Modules::totalCoin, 5012);
    // The hoverboard that came with the bonus must not be listed twice.
    EXPECT_EQ(Modules::listSkisUnlock, (StringList{"001", "002"}));
    EXPECT_EQ(achievement->starts, 1);
}

TEST_F(RunEndFlow, theEndOfAnOfferRunsOnceWhateverEndsItFirst) {
    // Marks the first-run bonus as already paid, so that the coins and the result page show
    // directly whether the run has ended.
    Modules::bonusFirst = 1;
    Modules::coinPlayer = 30;
    Modules::statusGame = StatusGame::over;
    auto* box = engine::World::CreateObject("MesSaveMeBox")->AddComponent<MessageSaveMe>();
    box->StartShowMessage();
    EXPECT_EQ(box->totalTime, 150);
    // All 150 steps pass with the window open, and the step after them ends the run. An end one
    // step early would already fail the next check.
    for (int step = 0; step < 150; ++step) box->FixedUpdate();
    EXPECT_EQ(Modules::totalCoin, 0);  // the window is still open on its last step
    box->FixedUpdate();
    EXPECT_EQ(Modules::totalCoin, 30);
    box->PanelOutsideClick();  // a tap before the box is gone
    // Time has run out, so neither the tap nor the button may end the run again. Each extra end
    // would add another 30 coins.
    box->ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalCoin, 30);
    EXPECT_EQ(achievement->starts, 1);
}

TEST_F(RunEndFlow, aFailedSaveMeOpensTheKeysBoxAndItsCancelEndsTheRunOnce) {
    Modules::bonusFirst = 1;
    Modules::coinPlayer = 7;
    // Even the first continue costs 1 key, so with none owned the button has to fail.
    Modules::totalKey = 0;
    auto* box = engine::World::CreateObject("MesSaveMeBox")->AddComponent<MessageSaveMe>();
    // The fixture's keys box gets its real component before the failed continue opens it.
    auto* keys = Modules::mesNotEnoughKey->AddComponent<MessageBuyKeys>();
    box->StartShowMessage();
    box->ButtonSaveMeClick();
    EXPECT_TRUE(Modules::mesNotEnoughKey->activeSelf());
    // The offer closes, but the run has not ended: that now waits for the player's answer in the
    // keys box.
    EXPECT_FALSE(box->mesShow);
    keys->ButtonCancel();
    // The second cancel must change nothing, or the total would be 14 and not 7.
    keys->ButtonCancel();
    EXPECT_EQ(Modules::totalCoin, 7);
    EXPECT_FALSE(Modules::mesNotEnoughKey->activeSelf());
}

TEST_F(RunEndFlow, onlyAHigherScoreIsANewBest) {
    Modules::bonusFirst = 1;
    Modules::totalScore = 500;
    // Equal to the best so far, which is not enough: a new best has to be strictly higher.
    Modules::scorePlayer = 500;
    // Called directly and not through EndOfRun, so it can run a second time below without a new
    // offer.
    RunEnd::HandleGameOver();
    EXPECT_EQ(highScore->starts, 0);
    EXPECT_EQ(achievement->starts, 1);
    EXPECT_TRUE(Modules::containAchievement->activeSelf());
    EXPECT_FALSE(Modules::containMainGame->activeSelf());

    Modules::scorePlayer = 501;
    RunEnd::HandleGameOver();
    EXPECT_EQ(highScore->starts, 1);
    // The new best is stored at once, so a later run is compared with 501.
    EXPECT_EQ(Modules::totalScore, 501);
}

TEST_F(RunEndFlow, aCollectedMysteryBoxOpensItsPageBeforeTheResult) {
    // A score of 0 cannot be a new best, so the page after the box is the plain result.
    Modules::scorePlayer = 0;
    Modules::totalMysteryBox = 1;
    RunEnd::HandleGameOver();
    EXPECT_EQ(openBox->starts, 1);
    // The result page is not lost, just put off: its name is kept here for the box page to go on
    // to.
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
}

TEST_F(RunEndFlow, homeFromPauseBanksTheRunsCoinsAndBestOnce) {
    Modules::coinPlayer = 40;
    Modules::scorePlayer = 900;
    // Set so that the check below can see the way home clear it.
    Modules::autoTapPlay = true;
    auto* pause = engine::World::CreateObject("MesPauseGame")->AddComponent<MessagePauseGame>();
    pause->ShowMessageBox();
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);  // pausing leaves the phase alone
    pause->ButtonHomeClick();
    // A second press must not bank the run again, which would make 80 coins.
    pause->ButtonHomeClick();
    // Leaving through home has to restore the time scale, or the menu would stay frozen at 0.
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(Modules::totalCoin, 40);
    EXPECT_EQ(Modules::totalScore, 900);
    EXPECT_FALSE(Modules::autoTapPlay);
    EXPECT_FALSE(pause->gameObject().activeSelf());
}

TEST_F(RunEndFlow, aWinOrLoseBannerStaysAndABonusBannerGivesWay) {
    engine::SceneObject* banner = engine::World::CreateObject("PanelTextEffectBonus");
    // The banner's parts are created under the names Back, Texts, Top and Down, the last two
    // inside Texts.
    engine::World::CreateObject("Back", banner);
    engine::SceneObject* lines = engine::World::CreateObject("Texts", banner);
    auto* top = engine::World::CreateObject("Top", lines)->AddComponent<engine::Label>();
    engine::World::CreateObject("Down", lines)->AddComponent<engine::Label>();
    // The banner starts hidden, because a win or lose text on a visible banner would block the
    // next message.
    banner->SetActive(false);
    Modules::panelTextEffectBonus = banner;

    // The argument is the kind of message: 0 is a win, 1 a loss and 2 a bonus.
    RunEnd::ShowMessageBonusRoad(2);
    EXPECT_EQ(top->text, AllLanguages::playBonus()[0]);
    RunEnd::ShowMessageBonusRoad(0);  // a win replaces a bonus banner
    EXPECT_EQ(top->text, AllLanguages::playWinTop()[0]);
    EXPECT_EQ(top->color, glm::vec4(0, 1, 0, 1));
    RunEnd::ShowMessageBonusRoad(1);  // but nothing replaces a win
    RunEnd::ShowMessageBonusRoad(2);
    EXPECT_EQ(top->text, AllLanguages::playWinTop()[0]);
    // The refused messages leave the remembered kind alone, so the win goes on guarding the
    // banner.
    EXPECT_EQ(Modules::oldTypeMessage, 0);
    // Once the banner is hidden the win no longer holds it, so the loss that was refused before is
    // now shown.
    banner->SetActive(false);
    RunEnd::ShowMessageBonusRoad(1);
    EXPECT_EQ(top->text, AllLanguages::playLoseTop()[0]);
}

}  // namespace
}  // namespace velmora::game
