/*
 * Fills the leaderboard page and drives it by delayed calls that rearm themselves. CallStart is
 * the entry: it sets captions, figures and the character, then starts two chains. For friends,
 * PostScoreFacebook waits for a log-in, GetScoreFacebook for the post and GetBoardScoreFacebook
 * for the finished panel, with flags passed through the shared FacebookController. For the other
 * boards, ScoreUpload writes statusPost, PostScoreWorld waits for it and GetBoards builds each
 * board. The double-coins offer keeps its state in the button's interactable flag. OnDisable drops
 * the pending calls, so a page shown again needs a new CallStart.
 */
#include "game/online/page_achievement.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/social_network.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/effects/effect_up_score.h"
#include "game/flow/dialog_box.h"
#include "game/flow/hero_catalogue.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/gameplay/hero_controller.h"
#include "game/localization/all_languages.h"
#include "game/online/fit_label.h"
#include "game/online/message_login_fb.h"
#include "game/online/score_upload.h"
#include "game/services/ads_controller.h"
#include "game/state/modules.h"
#include "game/state/row_direction.h"

namespace velmora::game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Asks about the page's container in Modules, not this component's own object. It guards the
// starting of routines and the payment of the video reward.
bool PageActive() {
    engine::SceneObject* page = Modules::containAchievement.Get();
    return page && page->activeInHierarchy();
}

// Rounds to the nearest whole number, halves away from zero, so 12.5 shows as 13 and no decimal
// point ever appears.
std::string Whole(float value) { return std::to_string(std::llround(value)); }

void SetText(const LabelRef& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
}

// A label with a count-up effect counts; without one it shows the figure.
void CountUp(const LabelRef& label, float value) {
    engine::SceneObject* object = label.object();
    if (!object) return;
    if (auto* effect = object->GetComponent<EffectUpScore>())
        effect->StartEffect(value);
    else
        label->text = Whole(value);
}

constexpr float kTabFontSize = 13;

}  // namespace

// A controller set on the page wins; otherwise the one in Modules is taken and kept. The result
// can still be null, so callers check it and the polling methods try again later.
FacebookController* PageAchievement::Controller() {
    if (!fbController) fbController = Modules::facebookController;
    return fbController.Get();
}

// Every name this page passes to Invoke or InvokeRepeating is listed here as well; keep the two in
// step when renaming a method. The comma runs the void method and then returns true for "handled".
bool PageAchievement::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "ChangeAllLanguage") return ChangeAllLanguage(), true;
    if (method == "PostScoreWorld") return PostScoreWorld(), true;
    if (method == "PostScoreFacebook") return PostScoreFacebook(), true;
    if (method == "GetScoreFacebook") return GetScoreFacebook(), true;
    if (method == "GetBoardScoreFacebook") return GetBoardScoreFacebook(), true;
    if (method == "BlinkDoubleCoin") return BlinkDoubleCoin(), true;
    if (method == "ShowTotalCoin") return ShowTotalCoin(), true;
    if (method == "IdleCharacter") return IdleCharacter(), true;
    return Component::CallMethod(method, arg);
}

void PageAchievement::OnDisable() { CancelInvoke(); }

void PageAchievement::Update() {
    // The calls below return void, so the return only ends the update: one press closes either the
    // log-in box or the page, not both.
    if (!engine::Input::backPressed()) return;
    // The log-in box on top takes the back key for itself.
    if (dialog_box::Shown(messageLogin.Get())) return dialog_box::Close(messageLogin.Get());
    ButtonGoHomeClick();
}

void PageAchievement::ChangeAllLanguage() {
    using L = AllLanguages;
    // Pairs each label with its text table. Labels that show the same words on different panels,
    // such as the A, B and C variants, share one table.
    const struct {
        const LabelRef& label;
        const LanguageTexts& texts;
    } captions[] = {
        {textPlay, L::menuPlay()},
        {textScore, L::topScore()},
        {textDoubleCoin, L::topDoubleCoin()},
        {textNoName, L::topNoName()},
        {textTopFriendA, L::topTopFriend()},
        {textTopFriendB, L::topTopFriend()},
        {textTopFriendC, L::topTopFriend()},
        {textTopCountryA, L::topTopCountry()},
        {textTopCountryB, L::topTopCountry()},
        {textTopCountryC, L::topTopCountry()},
        {textTopWorldA, L::topTopWorld()},
        {textTopWorldB, L::topTopWorld()},
        {textTopWorldC, L::topTopWorld()},
        {textTopMultiplayerA, L::topTopMultiplayer()},
        {textTopMultiplayerB, L::topTopMultiplayer()},
        {textTopMultiplayerC, L::topTopMultiplayer()},
        {textLoadingA, L::topLoading()},
        {textLoadingB, L::topLoading()},
        {textLoadingC, L::topLoading()},
        {textLoadingD, L::topLoading()},
        {textLoginFB, L::topLoginFacebook()},
        {textNoteBonus, MessageLoginFB::BonusNoteTexts()},
    };
    for (const auto& caption : captions) language_label::Set(caption.label.Get(), caption.texts);
    // The tabs share one row: a long name takes a smaller size than wrap.
    for (const LabelRef* tab :
         {&textTopFriendA, &textTopCountryA, &textTopWorldA, &textTopMultiplayerA})
        FitWidth(tab->Get(), kTabFontSize);
    // The flag remembers whether the row is mirrored now. Without it a second call in the same
    // right-to-left language would mirror the row back.
    if (engine::SceneObject* row = fbRow.Get()) row_direction::LayOut(*row, rowMirrored_);
    if (engine::SceneObject* tabs = panelTabs.Get()) row_direction::LayOut(*tabs, tabsMirrored_);
}

void PageAchievement::CallStart() {
    ChangeAllLanguage();
    // Both calls may still be pending from an earlier start. A leftover blink would run beside the
    // new one and double its pace, and a leftover idle call would cut into the new character's
    // clip.
    CancelInvoke("BlinkDoubleCoin");
    CancelInvoke("IdleCharacter");
    const bool afterRun = Modules::showScorePlay;
    // After a run the page shows that run's score and coins, otherwise the player's totals.
    // fbScore below shows the total score in both cases.
    const float score = afterRun ? Modules::scorePlayer : Modules::totalScore;
    const float coins = static_cast<float>(afterRun ? Modules::coinPlayer : Modules::totalCoin);
    if (engine::Button* offer = doubleCoin.Get()) {
        // Only a finished run has coins to double. CallReward reads this same flag, so it also
        // decides whether a reward is still due.
        offer->interactable = afterRun;
        if (afterRun)
            BlinkDoubleCoin();
        else
            SetOfferLook(colorBlinkCoinA, colorBlinkTextA);
    }
    SetText(textKey, std::to_string(Modules::totalKey));
    ShowTotalCoin();
    CountUp(textHighScore, score);
    CountUp(textHighCoin, coins);
    SetText(fbScore, Whole(Modules::totalScore));
    ShowCharacter(afterRun);
    // Used up here, so the next CallStart shows totals unless another run sets it again. The local
    // afterRun keeps the value for this call.
    Modules::showScorePlay = false;

    // A board that already has its top panel stays visible while fresh data loads; the loading
    // panel is only for a board with nothing to show.
    for (LeaderboardBoard* board : {&country, &world, &multiplayer}) {
        if (board->panelTop.Get())
            SetShown(board->panelLoading, false);
        else
            board->ShowLoading();
    }
    if (FacebookController* fb = Controller()) {
        // Clears what the last visit left before the new round begins. An old isPostDone would let
        // GetScoreFacebook fetch before this visit's post, and an old panel with isGetDone set
        // would be attached as if it were new.
        fb->isPostDone = false;
        fb->isGetDone = false;
        fb->getEnemy = false;
        if (engine::SceneObject* old = fb->panelGetInfo.Get()) engine::World::Destroy(old);
        fb->panelGetInfo = nullptr;
    }
    const bool loggedIn = engine::SocialNetwork::IsLoggedIn();
    SetShown(panelFBLogin, !loggedIn);
    SetShown(panelLoadingA, loggedIn);
    if (loggedIn)
        if (engine::SceneObject* loading = panelLoadingA.Get())
            loading->SendMessageToFirstBelow("CallStart");
    // Neither call blocks: each one whose condition is not met yet tries again a second later. A
    // log-in made while the page is up is therefore picked up without another CallStart.
    PostScoreFacebook();
    GetScoreFacebook();
    // Cancelled first so that repeated starts leave one timer, not several. The timer keeps
    // running after a panel is attached and does nothing until isGetDone is set again.
    CancelInvoke("GetBoardScoreFacebook");
    InvokeRepeating("GetBoardScoreFacebook", 0, 1);
    // The routine gets statusPost by reference and writes its outcome there, which is how
    // PostScoreWorld learns of it.
    if (PageActive()) StartRoutine(ScoreUpload::PostScore(statusPost));
    PostScoreWorld();
}

void PageAchievement::ShowCharacter(bool afterRun) {
    if (engine::SceneObject* old = mainCharacter.Get()) {
        // Sent while the old character still exists, as it is the one that must answer.
        old->SendMessage("RemoveShadowFixed");
        engine::World::Destroy(old);
    }
    // Cleared before the template lookup, so an unknown hero code leaves no reference to the
    // destroyed character.
    mainCharacter = nullptr;
    const Template* hero = HeroTemplateFor(Modules::codeHeroUse);
    if (!hero) return;
    engine::SceneObject* shown = hero->Instantiate(pointShowHero, glm::vec3(0));
    auto* controller = shown->GetComponent<HeroController>();
    // After a run the stunned model stands in for the character; a character
    // without one plays its own dismayed menu clip.
    if (afterRun && controller && controller->modelIdelStun.valid()) {
        // The stunned model takes over the same spot, and the hero made just above is destroyed so
        // that only one figure stands there. The shared steps below then apply to whichever was
        // kept.
        engine::SceneObject* stunned = controller->modelIdelStun.Instantiate(pointShowHero, {});
        engine::World::Destroy(shown);
        shown = stunned;
    } else if (controller) {
        controller->SetupShowMenu(2);
        // The dismay plays once, then the character idles as in the menu.
        const float dismay =
            afterRun ? controller->CallAniMenu(controller->aniOhNoMenu, 1, false) : 0;
        if (dismay > 0)
            Invoke("IdleCharacter", dismay);
        else
            IdleCharacter();
    }
    shown->SetParent(Modules::containAchievement.Get(), true);
    // Set after the parent, because a local scale is relative to it.
    shown->transform().SetLocalScale(scaleShowHero);
    shown->transform().SetEulerAngles({0, 180, 0});
    mainCharacter = shown;
}

void PageAchievement::IdleCharacter() {
    // The character may be gone, or be a stunned model without a HeroController, when a delayed
    // call arrives; then nothing happens.
    engine::SceneObject* shown = mainCharacter.Get();
    if (auto* controller = shown ? shown->GetComponent<HeroController>() : nullptr)
        controller->CallAniMenu(controller->aniIdleMenu, 1, true);
}

void PageAchievement::ShowTotalCoin() { SetText(textCoin, std::to_string(Modules::totalCoin)); }

void PageAchievement::PostScoreFacebook() {
    FacebookController* fb = Controller();
    // Polls once a second until both a controller and a log-in exist. The player's own row is
    // filled in only after that.
    if (!fb || !engine::SocialNetwork::IsLoggedIn()) return Invoke("PostScoreFacebook", 1);
    if (engine::Image* avatar = fbAvatar.Get(); avatar && Modules::fbMyAvatar)
        avatar->sprite = Modules::fbMyAvatar;
    if (engine::Label* name = fbName.Get()) {
        name->richText = false;  // the network's name, never markup
        name->text = Modules::fbName;
    }
    SetText(fbScore, Whole(Modules::totalScore));
    SetText(fbIndex, "1");
    fb->PostScore(true);
}

void PageAchievement::GetScoreFacebook() {
    FacebookController* fb = Controller();
    // Waits for the controller to report this visit's post, so the friends' scores are fetched
    // after the player's own score was sent.
    if (!fb || !fb->isPostDone) return Invoke("GetScoreFacebook", 1);
    fb->GetScores();
    // Lowered again so that one post leads to one fetch.
    fb->isPostDone = false;
}

void PageAchievement::GetBoardScoreFacebook() {
    FacebookController* fb = Controller();
    engine::SceneObject* board = fb ? fb->panelGetInfo.Get() : nullptr;
    // The panel and the flag must both be there: a panel that exists while isGetDone is false is
    // not attached yet.
    if (!board || !fb->isGetDone) return;
    board->SetParent(parentListFriend.Get(), false);
    board->transform().SetLocalPosition(pointListFriend);
    // Both are hidden, since either the log-in prompt or the loading panel may have been up when
    // the friends' list arrived.
    SetShown(panelFBLogin, false);
    SetShown(panelLoadingA, false);
    // Marks this panel as placed; otherwise the one-second timer would attach it again on each
    // tick.
    fb->isGetDone = false;
}

void PageAchievement::PostScoreWorld() {
    // Keeps asking each second while the upload is unfinished or has failed. Hiding the page ends
    // the wait through OnDisable.
    if (!statusPost) return Invoke("PostScoreWorld", 1);
    if (PageActive()) StartRoutine(GetBoards());
}

engine::Routine PageAchievement::GetBoards() {
    // The three boards load side by side; each is built when its reply is in.
    StartRoutine(BoardRequest::GetBoard(BoardKind::country, false, countryReply_));
    // The replies are members, not locals of this routine, because the request routines write to
    // them while this one is suspended.
    StartRoutine(BoardRequest::GetBoard(BoardKind::world, false, worldReply_));
    StartRoutine(BoardRequest::GetBoard(BoardKind::multiplayer, false, multiplayerReply_));
    bool built[3] = {false, false, false};
    BoardDownload* replies[3] = {&countryReply_, &worldReply_, &multiplayerReply_};
    LeaderboardBoard* boards[3] = {&country, &world, &multiplayer};
    // Looks at the replies every requestTime seconds and builds each board once, in order of
    // arrival. If the world's reply comes first, built becomes {false, true, false} and the loop
    // goes on for the other two. A reply that never finishes keeps the loop waiting.
    while (!(built[0] && built[1] && built[2])) {
        co_await engine::WaitForSeconds(Modules::requestTime);
        for (int b = 0; b < 3; ++b) {
            if (built[b] || !replies[b]->done) continue;
            boards[b]->Build(*replies[b], *this, PageActive());
            built[b] = true;
        }
    }
}

void PageAchievement::ShowTab(const ObjectRef& area) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // One board at a time: the areas share the page's board panel.
    const ObjectRef* areas[] = {&parentListFriend, &country.parentList, &world.parentList,
                                &multiplayer.parentList};
    engine::SceneObject* tabs = panelTabs.Get();
    // The index ties an area to its tab, so this list and panelTabs' children must keep the same
    // order. For the world board, i = 2 is shown and its tab gets colorTabOn, while 0, 1 and 3 are
    // hidden and get colorTabOff. Missing tabs are skipped.
    for (size_t i = 0; i < std::size(areas); ++i) {
        const bool up = areas[i]->Get() == area.Get();
        SetShown(*areas[i], up);
        engine::SceneObject* tab = tabs && i < tabs->childCount() ? tabs->GetChild(i) : nullptr;
        if (auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr)
            image->color = up ? colorTabOn : colorTabOff;
    }
}

void PageAchievement::ButtonTopFacebookClick() { ShowTab(parentListFriend); }
void PageAchievement::ButtonTopCountryClick() { ShowTab(country.parentList); }
void PageAchievement::ButtonTopWorldClick() { ShowTab(world.parentList); }
void PageAchievement::ButtonTopMultiplayerClick() { ShowTab(multiplayer.parentList); }

void PageAchievement::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    // Set before the main page is called below, so the request to play is in place when ResetGame
    // or CheckTapNow runs.
    Modules::autoTapPlay = true;
    dialog_box::Show(Modules::containMainGame.Get(), true);
    dialog_box::Show(Modules::containAchievement.Get(), false);
    if (PageMainGame* main = PageMainGame::Current()) {
        // A finished run has to be reset before another can start; in any other state the main
        // page only checks for the tap.
        if (Modules::statusGame == StatusGame::over)
            main->ResetGame();
        else
            main->CheckTapNow();
    }
}

void PageAchievement::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Show(Modules::containMainGame.Get(), true);
    dialog_box::Show(Modules::containAchievement.Get(), false);
    // Going home resets a finished run too, but does not ask for a new one: autoTapPlay is left
    // alone and CheckTapNow is not called.
    if (Modules::statusGame == StatusGame::over)
        if (PageMainGame* main = PageMainGame::Current()) main->ResetGame();
}

void PageAchievement::ButtonShopClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    engine::SceneObject* shop = Modules::containShopItem.Get();
    dialog_box::Show(shop, true);
    dialog_box::Show(Modules::containAchievement.Get(), false);
    // The shop is started through its camera child, after the shop has been shown. A shop without
    // that child still opens but gets no CallStart.
    if (engine::SceneObject* camera = shop ? shop->FindChild("MainCamera") : nullptr)
        camera->SendMessage("CallStart");
}

void PageAchievement::ButtonLoginFacebook() {
    // The network's own log-in screen is the game's box: it asks for the
    // name and logs in through the social component.
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    engine::SceneObject* box = messageLogin.Get();
    dialog_box::Open(box);
    if (box) box->SendMessage("StartShowMessage");
}

void PageAchievement::SetOfferLook(const glm::vec4& picture, const glm::vec4& text) {
    engine::Button* offer = doubleCoin.Get();
    if (!offer) return;
    if (auto* image = offer->gameObject().GetComponent<engine::Image>()) image->color = picture;
    if (engine::Label* label = textDoubleCoin.Get()) label->color = text;
}

void PageAchievement::BlinkDoubleCoin() {
    engine::Button* offer = doubleCoin.Get();
    auto* image = offer ? offer->gameObject().GetComponent<engine::Image>() : nullptr;
    // The picture's present colour is the only record of the blink's phase. Exact comparison works
    // because the colour was copied from the same field. Each call flips the look and rearms
    // itself, so a full cycle takes one second.
    if (image && image->color == colorBlinkCoinA)
        SetOfferLook(colorBlinkCoinB, colorBlinkTextB);
    else
        SetOfferLook(colorBlinkCoinA, colorBlinkTextA);
    Invoke("BlinkDoubleCoin", 0.5f);
}

void PageAchievement::DoubleCoins() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Modules::itemBonusViewAds = "DoubleCoins";
    ADSController* ads = ADSController::Instance;
    if (!ads) return;
    // The callback holds a reference that can turn null, not the bare pointer, because the page
    // may be destroyed while the video plays.
    ComponentRef<PageAchievement> self = this;
    ads->RequestRewardBasedVideo(true, [self](bool watched) {
        if (PageAchievement* page = self.Get()) page->CallReward(watched);
    });
}

// Ends in the resting look, whichever phase the blink was in. The cleared interactable flag also
// makes a later CallReward return without paying.
void PageAchievement::StopOffer() {
    SetOfferLook(colorBlinkCoinA, colorBlinkTextA);
    if (engine::Button* offer = doubleCoin.Get()) offer->interactable = false;
    CancelInvoke("BlinkDoubleCoin");
}

void PageAchievement::CallReward(bool obj) {
    // Paid once per offer: the offer closes with its first reward.
    engine::Button* offer = doubleCoin.Get();
    // Pays nothing for an unfinished video, a hidden page or an offer already closed. Without a
    // button there is no flag to check, so the offer then counts as open.
    if (!obj || !PageActive() || (offer && !offer->interactable)) return;
    // Adds the run's coins once more. With 50 coins from the run and a total of 200, the total
    // becomes 250 and the run's figure counts up to 100.
    Modules::totalCoin += Modules::coinPlayer;
    // Saved now: a player who quits on this page keeps what the video paid.
    Modules::SaveCoin();
    ShowTotalCoin();
    CountUp(textHighCoin, static_cast<float>(2 * Modules::coinPlayer));
    StopOffer();
}

}  // namespace velmora::game
