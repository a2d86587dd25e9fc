/*
 * Takes the main page from menu through intro to play. ResetGame sets up the menu and a new set of
 * characters; a tap goes through ClickPlayGame to StartMainGame, and Update then walks the
 * characters until EndIntro switches to play. From then on Update turns pointer input into
 * gestures and passes them to the hero as named messages. The page shares its scene objects and
 * the game state with other code through Modules, and its delayed and repeated calls come back by
 * name through CallMethod.
 */
#include "game/flow/page_main_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/web_client.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/flow/button_item_buy.h"
#include "game/flow/button_status.h"
#include "game/flow/dialog_box.h"
#include "game/flow/hero_catalogue.h"
#include "game/flow/language_label.h"
#include "game/flow/service_calls.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"
#include "game/track/change_height_fog.h"
#include "game/track/rival_picture.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {
namespace {

// The page whose Awake ran last. Callbacks that may outlive a page go through this pointer and
// test it first.
PageMainGame* current = nullptr;

// The intro walks the hero and the chaser to their run places at this speed.
constexpr float kIntroSpeed = 7.5f;

std::string CountText(int value) { return std::to_string(value); }

// A label reference that is not set is skipped, so a scene without that label just shows no text
// for it.
void SetLabel(const LabelRef& label, const std::string& text) {
    if (label) label->text = text;
}

// At 7.5 units a second a frame of 0.02 s gives a step of 0.15, so a point 0.1 away lands on the
// target instead of passing it. Equal points return before the division by length.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= maxStep || length == 0 ? to : from + d / length * maxStep;
}

}  // namespace

PageMainGame* PageMainGame::Current() { return current; }

void PageMainGame::Awake() {
    current = this;
    input.KeepOrigin();
    // Installed before the UpdateValueSensitivity call below, so the callback is already in place
    // when that runs. It looks up the current page instead of capturing this one, so a call made
    // after the page is gone does nothing.
    Modules::applySensitivityOffset = [](int offset) {
        if (current) current->input.ApplySensitivityOffset(offset);
    };
    Modules::UpdateValueSensitivity();
    // The page's scene references are copied into static fields from here on, so that code without
    // a pointer to this page, such as PageHighScore, can still show and hide its parts. A
    // reference replaced on the page later is not copied again.
    Modules::containMainGame = containMainGame;
    Modules::containHeroConstruct = containHeroConstruct;
    Modules::containAchievement = containAchievement;
    Modules::containShopItem = containShopItem;
    Modules::containHighScore = containHighScore;
    Modules::containOpenBox = containOpenBox;
    Modules::textCoinPlay = textCoinPlay;
    Modules::textScorePlay = textScorePlay;
    Modules::textXPointPlay = textXPointPlay;
    Modules::textHighScore = textHighScore;
    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelHighScoreNow = panelHighScoreNow;
    Modules::panelViewEnemy = panelViewEnemy;
    Modules::panelGameGuide = panelGameGuide;
    Modules::panelMissions = panelMissions;
    Modules::panelChallenge = panelChallenge;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::panelFakeCity = panelFakeCity;
    Modules::parSpeedFly = parSpeedFly;
    Modules::parReborn = parReborn;
    Modules::parSkisCollider = parSkisCollider;
    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::resultOnlineBox = resultOnlineBox;
    Modules::parentResultOnline = parentResultOnline;
    ChangeAllLanguage();
}

void PageMainGame::OnDestroy() {
    // If a newer page has already woken, the pointer and the callback belong to it and must stay.
    // Clearing them without this test would cut the new page off from sensitivity changes.
    if (current == this) {
        current = nullptr;
        Modules::applySensitivityOffset = nullptr;
    }
}

void PageMainGame::Start() {
    InvokeRepeating("EffectAddSkisKeys", 2, 2);
    ResetGame();
    // The loading screen stayed up through the scene change; this frame is
    // the menu's first.
    if (engine::SceneObject* loading = engine::World::Find("LoadController"))
        loading->SendMessage("CloseScreen");
}

// Brings the page back to its menu: menu controls shown, play controls and the other pages hidden,
// terrain and fog reset, characters made anew. CheckTapNow has to stay last, because it can start
// a run at once, and without an animator that run reads the new hero and chaser within the same
// call.
void PageMainGame::ResetGame() {
    service_calls::RequestInterstitial();
    if (parSpeedFly) parSpeedFly->SendMessage("StopParticle");
    service_calls::ResetRecording(containMainGame.Get());
    dialog_box::Show(rateBox.Get(), false);
    dialog_box::Show(containUIMenu.Get(), true);
    dialog_box::Show(containUIPlay.Get(), false);
    SetLabel(Modules::textCoinPlay, "0");
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, &gameObject());
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        // The opposite trigger is cleared first, so a TriPlay still waiting cannot start the intro
        // again after the reset. ClickPlayGame does the same the other way round.
        animator->ResetTrigger("TriPlay");
        animator->SetTrigger("TriReset");
        animator->SetEnabled(true);
    }
    dialog_box::Show(containMainGame.Get(), true);
    for (const ObjectRef* page : {&containHeroConstruct, &containAchievement, &containShopItem,
                                  &containHighScore, &containOpenBox})
        dialog_box::Show(page->Get(), false);
    gameObject().SendMessage("StartShowMessage");  // the missions and challenge controllers
    SetLabel(textTotalSkis, CountText(Modules::totalSkis));
    SetLabel(textTotalKeys, CountText(Modules::totalKey));
    Modules::ResetGame();
    if (auto* streamer = gameObject().GetComponent<TerrainController>()) streamer->ResetTerrain();
    gameObject().SendMessage("CallStart");  // the camera follower
    if (auto* fog = gameObject().GetComponent<ChangeHeightFog>()) {
        fog->ResetValue();
        fog->SetEnabled(false);
    }
    // Ends an intro that the reset interrupted. Left true, Update would walk the new characters
    // towards the targets saved for the old ones and then call EndIntro from the menu.
    mesAniStart = false;
    CreateCharacters();
    CheckTapNow();
}

void PageMainGame::SendToHero(std::string_view method, const engine::MethodArg& arg) const {
    if (engine::SceneObject* hero = Modules::mainCharacter.Get()) hero->SendMessage(method, arg);
}

// Replaces the hero, the police car and the chaser together. The ground height is read once at the
// top, so whatever changes pointHeroTerrain must run before this call, and all three are placed
// relative to that one value.
void PageMainGame::CreateCharacters() {
    const float ground = Modules::pointHeroTerrain;
    if (parentCam) parentCam->transform().SetPosition({0, ground, 0});
    const glm::vec3 spawn{0, ground + 0.3f, 0};
    if (engine::SceneObject* old = Modules::mainCharacter.Get()) {
        old->SendMessage("RemoveShadowFixed");
        engine::World::Destroy(old);
    }
    // Emptied before the lookup, so that SendToHero quietly does nothing if no usable template is
    // found.
    Modules::mainCharacter = {};
    const Template* hero = HeroTemplateFor(Modules::codeHeroUse);
    if (!hero && !Modules::listHeroUse.empty()) {
        // A selection without a template (an old or edited save) would leave
        // every run without a hero: fall back to the first character.
        engine::log::Warn("Main page: no character '{}'; using the first one",
                          Modules::codeHeroUse);
        hero = &Modules::listHeroUse.front();
        Modules::codeHeroUse = "001";
        Modules::SaveBodyHero();
    }
    if (hero && hero->valid()) {
        engine::SceneObject* copy = hero->Instantiate(spawn, glm::vec3(0), containMainGame.Get());
        Modules::mainCharacter = copy;
        SendToHero("CallAniMenu", std::string("aniActionMenu"));
    }
    // The last intro scheduled this hide for five seconds after its start. A player back in the
    // menu sooner would otherwise see the new car vanish.
    CancelInvoke("HideCarPolice");
    if (policeCar.valid()) {
        if (carPolice) engine::World::Destroy(carPolice.Get());
        // The car becomes a child of the first active piece in the terrain pool and so follows
        // that piece's transform. With no pool or no active piece it goes under the main game
        // container instead.
        engine::SceneObject* piece = nullptr;
        if (engine::SceneObject* pool = Modules::poolTerrains.Get())
            for (size_t i = 0; i < pool->childCount() && !piece; ++i)
                if (pool->GetChild(i)->activeSelf()) piece = pool->GetChild(i);
        const glm::vec3 at{pointPoliceCar.x, pointPoliceCar.y + ground, pointPoliceCar.z};
        carPolice = policeCar.Instantiate(at, glm::vec3(0), piece ? piece : containMainGame.Get());
    }
    // The old chaser goes and its handle is emptied even if no template is set, so later messages
    // are not sent to a destroyed object.
    if (createEnemyLeft) engine::World::Destroy(createEnemyLeft.Get());
    createEnemyLeft = {};
    if (enemyLeft.valid()) {
        const glm::vec3 at{pointStartEnemyLeft.x, pointStartEnemyLeft.y + ground,
                           pointStartEnemyLeft.z};
        createEnemyLeft = enemyLeft.Instantiate(at, glm::vec3(0), containMainGame.Get());
        createEnemyLeft->SendMessage("CallAniMenu", std::string("aniIdleStart"));
    }
}

// Decides what happens once the menu is ready. autoTapPlay is a request for one run: it is cleared
// before use, so the next reset stays in the menu, and that start is made without the tap sound.
// Otherwise the rating box is due in a second, if totalUseGame has reached 3 and clickRate is
// still 0.
void PageMainGame::CheckTapNow() {
    if (Modules::autoTapPlay) {
        Modules::autoTapPlay = false;
        ClickPlayGame(false);
    } else if (Modules::totalUseGame >= 3 && Modules::clickRate == 0) {
        Invoke("ShowRateBox", 1);
    }
}

// A second passes between the request and this call, so the state is tested again. By then the
// player may have started a run, left for another page or opened a box, and the rating box must
// not come up over any of these.
void PageMainGame::ShowRateBox() {
    if (Modules::statusGame == StatusGame::menu && dialog_box::Shown(containMainGame.Get()) &&
        dialog_box::Shown(containUIMenu.Get()) && CheckNoMessageShow())
        ButtonRateClick();
}

// With an animator this only sets the intro animation going, and StartMainGame is left to arrive
// by name through CallMethod. Without one it is called directly, or the run would wait for a call
// that no animation makes.
void PageMainGame::ClickPlayGame(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->ResetTrigger("TriReset");
        animator->SetTrigger("TriPlay");
    } else {
        StartMainGame();  // no intro animation authored: start at once
    }
    dialog_box::Show(rateBox.Get(), false);
    dialog_box::Show(containUIMenu.Get(), false);
}

void PageMainGame::StartMainGame() {
    if (Modules::statusGame != StatusGame::menu) return;  // the intro runs once per tap
    // The start state lasts for the length of the walk. It makes a repeated StartMainGame return
    // early, and the back key does nothing meanwhile, since Update answers it only in play and
    // menu.
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    if (hero) {
        Modules::RemoveModelUseItem(hero, "Skis");
        // The run place is saved before the hero is moved to its show point, so the walk can bring
        // it back here. The show point's position is likewise copied before the move, because that
        // object sits below the hero and moves with it.
        pointHeroTarget = hero->transform().position();
        if (engine::SceneObject* show = hero->FindDescendant("PointShowHero")) {
            const glm::vec3 p = show->transform().position();
            hero->transform().SetPosition({p.x, Modules::pointHeroTerrain, p.z});
        }
        SendToHero("HideObjectsForIntro");
        SendToHero("CallAniMenu", std::string("aniOhNoMenu"));
    }
    // The clock is set back before the flag goes up; with the time of an earlier intro still in
    // it, Update would end this one on its first frame.
    runTimeAniStart = 0;
    mesAniStart = true;
    if (engine::SceneObject* chaser = createEnemyLeft.Get()) {
        chaser->SendMessage("CallAniMenu", std::string("aniRun"));
        pointEnemyLeftTarget = chaser->transform().position();
    }
    Invoke("HideCarPolice", 5);
}

void PageMainGame::EndIntro() {
    mesAniStart = false;
    // The walk ends by time, not on arrival. With timeAniStart at 1 it covers about 7.5 units, and
    // a hero that had farther to go is put on its run position here, so that play begins from the
    // exact spot.
    if (engine::SceneObject* hero = Modules::mainCharacter.Get())
        hero->transform().SetPosition(pointHeroTarget);
    Modules::statusGame = StatusGame::play;
    dialog_box::Show(containUIPlay.Get(), true);
    if (buttonPause)
        if (auto* status = buttonPause->GetComponent<ButtonStatus>()) {
            // Disabling the button matches ButtonPauseGameClick, which refuses to pause while
            // startViewOnline is set.
            if (Modules::startViewOnline)
                status->Disable();
            else
                status->Enable();
        }
    CreateButtonItemBuys();
    SetupCharacterPlay();
    // First look for a rival's score; CheckAvatarEnemy schedules its own repeats from there.
    Invoke("CheckAvatarEnemy", 1);
    dialog_box::Show(panelMissions.Get(), false);
    dialog_box::Show(panelChallenge.Get(), false);
    if (Modules::gameGuide == "YES") {
        if (Modules::startViewOnline) {
            Modules::gameGuide = "NO";  // until the next launch; not saved
        } else {
            Modules::SetAllowHoverbike(false);
            // The guide takes the place of the missions and challenge panels hidden just above.
            // They are shown later, when RemoveGuide closes it.
            dialog_box::Show(panelGameGuide.Get(), true);
            if (engine::SceneObject* guide = panelGameGuide.Get()) {
                engine::SceneObject* text = guide->FindChild("TextGuide");
                if (auto* label = text ? text->GetComponent<engine::Label>() : nullptr)
                    language_label::Set(label, AllLanguages::playSwipeLeft());
            }
            Modules::distanceEnemy = 2;
        }
    } else {
        ShowMissionsChallenge();
    }
}

void PageMainGame::SetupCharacterPlay() {
    SendToHero("SetupShowMenu", 0);
    SendToHero("ReStart");
    if (createEnemyLeft) createEnemyLeft->SendMessage("ReStart");
}

// A new box on this page has to be added to this list. Otherwise the back key would open the pause
// or settings box while that box is up, and the rating box could appear over it.
bool PageMainGame::CheckNoMessageShow() const {
    for (const ObjectRef* box :
         {&mesSetting, &mesPauseGame, &mesSaveMeBox, &mesNotEnoughKey, &getSkisBox, &getKeysBox,
          &missionsBox, &challengeBox, &listLanguageBox, &mesCountTime, &rateBox, &shareFBBox,
          &inviteFBBox, &networkBox, &roomBox, &findOpponentsBox, &bonusFirstBox, &resultOnlineBox})
        if (dialog_box::Shown(box->Get())) return false;
    return true;
}

void PageMainGame::Update() {
    // While time stands still each frame just ends the current touch and stops here, so gestures,
    // the intro walk and this page's handling of the back key all wait until time runs again.
    if (engine::Time::timeScale == 0) {
        InputButtonUp();
        return;
    }
    if (engine::Input::backPressed() && CheckNoMessageShow()) {
        if (Modules::statusGame == StatusGame::play)
            ButtonPauseGameClick();
        else if (Modules::statusGame == StatusGame::menu)
            ButtonSettingClick();
    }
    if (mesAniStart) {
        // The clock adds up frame times, so the walk lasts at least timeAniStart and ends on the
        // next frame. EndIntro clears mesAniStart, which keeps it from running again on the frame
        // after that.
        if (runTimeAniStart < timeAniStart) {
            const float step = kIntroSpeed * engine::Time::deltaTime;
            if (engine::SceneObject* hero = Modules::mainCharacter.Get())
                hero->transform().SetPosition(
                    MoveTowards(hero->transform().position(), pointHeroTarget, step));
            if (engine::SceneObject* chaser = createEnemyLeft.Get())
                chaser->transform().SetPosition(
                    MoveTowards(chaser->transform().position(), pointEnemyLeftTarget, step));
            runTimeAniStart += engine::Time::deltaTime;
        } else {
            EndIntro();
        }
    }
    if (engine::TouchArea* area = touchArea.Get()) {
        // These are separate tests in a fixed order, so a tap reported as pressed and released in
        // the same frame still goes through down before up.
        if (area->pressed()) InputButtonDown();
        if (area->held()) InputButtonStay();
        if (area->released()) InputButtonUp();
    }
    // Keyboard arrows and scripted swipes are whole swipes of their own.
    using engine::InputEventType;
    // The argument 1 marks the first swipe of a touch, as in InputButtonStay, where later swipes
    // of the same touch send 0. Swipes from here have no touch behind them, so each one counts as
    // a first.
    if (engine::Input::swipe(InputEventType::SwipeLeft)) SendToHero("MoveLeft", 1);
    if (engine::Input::swipe(InputEventType::SwipeRight)) SendToHero("MoveRight", 1);
    if (engine::Input::swipe(InputEventType::SwipeUp)) SendToHero("MoveUp", 1);
    if (engine::Input::swipe(InputEventType::SwipeDown)) SendToHero("MoveDown", 1);
}

glm::vec2 PageMainGame::PointerPixels() const {
    // The pointer reports top-left pixels; the gestures read y upwards.
    const glm::vec2 p = engine::Input::pointerPosition();
    // On a screen 1280 pixels high, a pointer 200 from the top comes out as 1080 from the bottom,
    // so moving the finger up makes y grow.
    return {p.x, engine::Canvas::ScreenSize().y - p.y};
}

void PageMainGame::InputButtonDown() {
    if (input.Down(PointerPixels(), engine::Canvas::ScreenSize(),
                   static_cast<float>(engine::Time::time)))
        SendToHero("UseSkis");
}

void PageMainGame::InputButtonStay() {
    const Gesture g = input.Stay(PointerPixels(), engine::Canvas::ScreenSize());
    // Read after Stay, because the flag describes the swipe that Stay has just reported. Read
    // earlier it would still describe the one before.
    const int first = input.lastSwipeFirst() ? 1 : 0;
    switch (g) {
        case Gesture::left:
            SendToHero("MoveLeft", first);
            break;
        case Gesture::right:
            SendToHero("MoveRight", first);
            break;
        case Gesture::up:
            SendToHero("MoveUp", first);
            break;
        case Gesture::down:
            SendToHero("MoveDown", first);
            break;
        case Gesture::none:
            break;
    }
}

void PageMainGame::InputButtonUp() { input.Up(); }

// Offers an item only while some are in stock and leaves no gap between the buttons: with both in
// stock the head start sits at y 0 and the score booster at y 120, while a score booster alone
// takes y 0.
void PageMainGame::CreateButtonItemBuys() {
    const bool headStart = Modules::totalHeadStart > 0;
    if (headStart)
        CallButtonItemBuy(0, 0, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    if (Modules::totalScoreBooster > 0)
        CallButtonItemBuy(0, headStart ? 120.0f : 0.0f, Modules::iconScoreBooster,
                          Modules::totalScoreBooster, "scoreBooster");
    Modules::SetAllowHoverbike(false);
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const Picture& iconButton,
                                     int totalTime, const std::string& codeItem) {
    if (!panelShowBuyItems.valid() || !containButtonBuy) return;
    engine::SceneObject* button = panelShowBuyItems.Instantiate(containButtonBuy.Get());
    button->transform().SetLocalPosition({pointX, pointY, 0});
    button->SetName(codeItem);  // scripts press it by its item
    if (auto* buy = button->GetComponent<ButtonItemBuy>()) buy->codeItem = codeItem;
    // The icon and the number are filled in only where the template has such children, and without
    // a picture the template's own icon stays.
    if (engine::SceneObject* icon = button->FindChild("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>(); image && iconButton)
            image->sprite = iconButton;
    if (engine::SceneObject* number = button->FindChild("Number"))
        scene_messages::SetText(number, CountText(totalTime));
    scene_messages::SetTrigger(button, "TriOpen");
}

// Clears the container and builds the buttons from the current totals, so an item that has run out
// loses its button and the positions are worked out again.
void PageMainGame::ReCreateButtonItemBuys() {
    if (engine::SceneObject* parent = containButtonBuy.Get())
        for (size_t i = 0; i < parent->childCount(); ++i)
            engine::World::Destroy(parent->GetChild(i));
    CreateButtonItemBuys();
}

// Waits for fbHighScore to be filled, looking once a second, and gives up after maxTime repeats.
// With maxTime at 3 the looks come 1, 2, 3 and 4 seconds after EndIntro, and the fourth goes ahead
// even with an empty list. Runtime then returns to 0, so the next run gets the full wait.
void PageMainGame::CheckAvatarEnemy() {
    if (Modules::fbHighScore.empty() && Runtime < maxTime) {
        ++Runtime;
        Invoke("CheckAvatarEnemy", 1);
        return;
    }
    Runtime = 0;
    UpdateAvatarEnemy();
}

void PageMainGame::UpdateAvatarEnemy() {
    if (Modules::startViewOnline) {
        dialog_box::Show(panelViewEnemy.Get(), true);
        if (panelViewEnemy) panelViewEnemy->SendMessage("ResetView");
        return;
    }
    engine::SceneObject* panel = panelHighScoreNow.Get();
    dialog_box::Show(panel, true);
    // The player's own score is the target to begin with, and it is set before the panel is
    // tested, so there is a value even without a panel. The last entry of fbHighScore replaces it
    // below.
    Modules::totalScoreNow = Modules::totalScore;
    if (!panel) return;
    engine::SceneObject* avatar = panel->FindChild("Avatar");
    engine::SceneObject* name = panel->FindChild("TextHighScore");
    auto* image = avatar ? avatar->GetComponent<engine::Image>() : nullptr;
    auto* label = name ? name->GetComponent<engine::Label>() : nullptr;
    if (Modules::fbHighScore.empty()) {
        if (Modules::fbMyAvatar) {
            if (image) image->sprite = Modules::fbMyAvatar;
            if (label) {
                // Markup is switched off for the player's own name as well, so that characters in
                // it are shown as typed.
                label->richText = false;
                label->text = engine::ToUpperUtf8(Modules::fbName);
            }
        } else {
            if (image) image->sprite = Modules::iconAvatarNull;
            language_label::Set(label, AllLanguages::playHighScore());
        }
        return;
    }
    // Score, name and picture each come from the end of their own list. The name and picture lists
    // are tested separately, so a score can appear without either.
    Modules::totalScoreNow = Modules::fbHighScore.back();
    if (label && !Modules::fbNameEnemy.empty()) {
        // A name from the network is shown as text, never as markup.
        label->richText = false;
        label->text = engine::ToUpperUtf8(Modules::fbNameEnemy.back());
    }
    if (!Modules::fbAvatarEnemy.empty()) StartRoutine(LoadImage(Modules::fbAvatarEnemy.back()));
}

// The address is taken by value because the routine goes on after its caller has returned; a
// reference into fbAvatarEnemy could dangle once that list changes. If the request or the decoding
// fails, the avatar keeps the picture it had.
engine::Routine PageMainGame::LoadImage(std::string url) {
    std::shared_ptr<engine::WebRequest> request = engine::WebClient::Shared().Get(url);
    while (request && !request->IsDone()) co_await engine::WaitForSeconds(0.1f);
    if (!request || !request->Error().empty() || url == "Null") co_return;
    Picture picture = RivalPicture::FromBytes(request->Bytes());
    if (!picture) co_return;
    // Looked up only after the wait, since the panel may have gone or changed while the picture
    // was loading.
    if (engine::SceneObject* panel = panelHighScoreNow.Get())
        if (engine::SceneObject* avatar = panel->FindChild("Avatar"))
            if (auto* image = avatar->GetComponent<engine::Image>()) image->sprite = picture;
}

// Each panel appears only if it has data, and its controller is told to update the values before
// it is shown. The challenge panel goes away again after two seconds, while the missions panel is
// left up.
void PageMainGame::ShowMissionsChallenge() {
    if (!Modules::dataMissionsUse.empty()) {
        gameObject().SendMessage("UpdateValueMissions");
        dialog_box::Show(panelMissions.Get(), true);
    }
    if (!Modules::dataChallengeUse.empty()) {
        gameObject().SendMessage("UpdateValueChallenge");
        dialog_box::Show(panelChallenge.Get(), true);
        Invoke("AudoHideChallenge", 2);
    }
}

void PageMainGame::FloatingPlus(const ObjectRef& parent, int difference) {
    if (!parent) return;
    engine::SceneObject* label = engine::World::CreateObject("TextPlus", parent.Get());
    auto* text = label->AddComponent<engine::Label>();
    // A loss already carries its minus sign from to_string, so only gains need one added: 5 gives
    // "+5" and -3 gives "-3".
    text->text = (difference > 0 ? "+" : "") + std::to_string(difference);
    text->fontSize = 26;
    text->color = {1, 0.9f, 0.3f, 1};
    language_label::SetFont(text);
    engine::World::Destroy(label, 0.3f);
}

// Compares the totals with those last announced. A rise from 100 to 150 floats "+50", and the
// total's label changes 0.3 s later, just as the floating text is removed. The new total is stored
// at once, so the same change is not announced twice. Outside the menu nothing is compared, so
// everything gained in a run shows up as one difference afterwards.
void PageMainGame::EffectAddSkisKeys() {
    if (Modules::statusGame != StatusGame::menu) return;
    if (Modules::totalSkis != oldValueSkis) {
        FloatingPlus(parentSkis, Modules::totalSkis - oldValueSkis);
        Invoke("UpdateNewTotalSkis", 0.3f);
        oldValueSkis = Modules::totalSkis;
    }
    if (Modules::totalKey != oldValueKeys) {
        FloatingPlus(parentKey, Modules::totalKey - oldValueKeys);
        Invoke("UpdateNewTotalKey", 0.3f);
        oldValueKeys = Modules::totalKey;
    }
}

void PageMainGame::UpdateKeys() { SetLabel(textTotalKeySave, CountText(Modules::totalKey)); }

void PageMainGame::UpdateNeedKeys(int total) {
    SetLabel(textNeedKeys,
             language_label::Pick(AllLanguages::playKeyNeed()) + " " + CountText(total));
}

// The page is made visible before its camera is told to start, the same order as in
// PageHighScore::MovePageOver.
void PageMainGame::OpenPage(const ObjectRef& page) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Show(containMainGame.Get(), false);
    dialog_box::Show(page.Get(), true);
    if (engine::SceneObject* camera = page ? page->FindChild("MainCamera") : nullptr)
        camera->SendMessageToFirstBelow("CallStart");
}

// startCall is the name of the method that fills the box, sent once the box is open. Null opens it
// without a call.
void PageMainGame::OpenDialog(const ObjectRef& dialog, const char* startCall) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Open(dialog.Get());
    if (dialog && startCall) dialog->SendMessage(startCall);
}

void PageMainGame::ButtonPauseGameClick() {
    // Update calls this directly for the back key, past the disabled button, so the
    // startViewOnline test is needed here too.
    if (Modules::startViewOnline || Modules::statusGame != StatusGame::play) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    dialog_box::Open(mesPauseGame.Get());
    if (mesPauseGame) mesPauseGame->SendMessage("ShowMessageBox");
}

void PageMainGame::ButtonSettingClick() { OpenDialog(mesSetting, "StartShowMessage"); }
void PageMainGame::ButtonRankingClick() { OpenPage(containAchievement); }
void PageMainGame::ButtonHeroClick() { OpenPage(containHeroConstruct); }
void PageMainGame::ButtonShopClick() { OpenPage(containShopItem); }
void PageMainGame::ButtonOnlineClick() { OpenDialog(findOpponentsBox, "StartShowMessage"); }
void PageMainGame::ButtonSkisMenuClick() { OpenDialog(getSkisBox, "ShowMessageBox"); }
void PageMainGame::ButtonKeyMenuClick() { OpenDialog(getKeysBox, "ShowMessageBox"); }
void PageMainGame::ButtonMissionsClick() { OpenDialog(missionsBox, "UpdateLanguage"); }
void PageMainGame::ButtonChallengeClick() { OpenDialog(challengeBox, "UpdateLanguage"); }
void PageMainGame::ButtonRateClick() { OpenDialog(rateBox, "StartShowMessage"); }
void PageMainGame::ButtonShareFacebook() { OpenDialog(shareFBBox, "StartShowMessage"); }
void PageMainGame::ButtonInviteFacebook() { OpenDialog(inviteFBBox, "StartShowMessage"); }

void PageMainGame::ChangeAllLanguage() {
    using L = AllLanguages;
    language_label::Set(textTapToPlay.Get(), L::menuTapToPlay());
    language_label::Set(textButMission.Get(), L::menuMissions());
    language_label::Set(textButChallenge.Get(), L::menuChallenge());
    language_label::Set(textButUpVideo.Get(), L::menuUpVideo());
    language_label::Set(textButTopRun.Get(), L::menuTopRun());
    language_label::Set(textButHero.Get(), L::menuHero());
    language_label::Set(textButShop.Get(), L::menuShop());
    language_label::Set(textButOnline.Get(), L::menuOnline());
    language_label::Set(textButApply.Get(), L::menuApply());
    language_label::Set(textButCancel.Get(), L::menuCancel());
    language_label::Set(textFindOpponents.Get(), L::menuFindOpponents());
    language_label::Set(textTitleBonusFirst.Get(), L::playBonusTitle());
    language_label::Set(textContentBonusFirst.Get(), L::playBonusContent(), true);
    language_label::Set(textButtonBonusFirst.Get(), L::playBonusButton());
    language_label::Set(textNoteGetFree.Get(), L::menuGetFree(), true);
    // Only the font is set, because the text contains a number that is known only to the caller of
    // UpdateNeedKeys. The wording follows the new language at the next such call.
    language_label::SetFont(textNeedKeys.Get());
    if (engine::SceneObject* guide = panelGameGuide.Get())
        if (engine::SceneObject* text = guide->FindChild("TextGuide"))
            language_label::SetFont(text->GetComponent<engine::Label>());
}

// Invoke, InvokeRepeating and SendMessage reach the page through these strings, which the compiler
// cannot check, so a name must be changed here and at its callers together, odd spellings
// included. The comma form runs the call and then returns true for a handled name; unknown names
// go on to the base class.
bool PageMainGame::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartMainGame") return StartMainGame(), true;
    if (method == "ResetGame") return ResetGame(), true;
    if (method == "CheckTapNow") return CheckTapNow(), true;
    if (method == "ChangeAllLanguage") return ChangeAllLanguage(), true;
    if (method == "ReCreateButtonItemBuys") return ReCreateButtonItemBuys(), true;
    if (method == "UpdateKeys") return UpdateKeys(), true;
    if (method == "UpdateNeedKeys") return UpdateNeedKeys(engine::ArgInt(arg)), true;
    if (method == "ShowMissionsChallenge") return ShowMissionsChallenge(), true;
    if (method == "EffectAddSkisKeys") return EffectAddSkisKeys(), true;
    if (method == "ResetDoubleTap") return input.ResetDoubleTap(), true;
    if (method == "CheckAvatarEnemy") return CheckAvatarEnemy(), true;
    if (method == "ShowRateBox") return ShowRateBox(), true;
    if (method == "UpdateNewTotalSkis")
        return SetLabel(textSkis, CountText(Modules::totalSkis)), true;
    if (method == "UpdateNewTotalKey") return SetLabel(textKey, CountText(Modules::totalKey)), true;
    if (method == "HideCarPolice") return dialog_box::Show(carPolice.Get(), false), true;
    if (method == "AudoHideChallenge") return dialog_box::Show(panelChallenge.Get(), false), true;
    // Leaves the guide up for one more second; RemoveGuide then hides it and brings in the panels
    // it was holding back.
    if (method == "ScheduleRemoveGuide") return Invoke("RemoveGuide", 1), true;
    if (method == "RemoveGuide") {
        dialog_box::Show(panelGameGuide.Get(), false);
        ShowMissionsChallenge();
        return true;
    }
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
