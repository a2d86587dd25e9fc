#pragma once
// The main page: the menu with the idle hero, the chaser and the police car,
// the intro of a run, the touch gestures that steer the hero, the in-run buy
// buttons, the rival panel and every menu button. It sits on the main camera
// below "CamContent" of the main page root. The hero and the chaser are
// reached by message on the objects it created, so the page works with any
// character component that answers the calls by name:
//   hero:   MoveLeft/MoveRight/MoveUp/MoveDown (int: 1 for the first swipe
//           of a press), UseSkis, SetupShowMenu (int), ReStart, ResetItemUse,
//           RunFunctionItem (int: the TypeItems value), CallAniMenu (string:
//           the clip field, "aniActionMenu", "aniOhNoMenu", "aniRunNormal"),
//           HideObjectsForIntro, RemoveShadowFixed;
//   chaser: CallAniMenu ("aniIdleStart", "aniRun"), ReStart.
// A hero template is found by its name ending in the character code
// ("Hero001"); a code without a template falls back to the first one.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/touch_area.h"
#include "game/flow/touch_input.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class PageMainGame : public engine::Component {
  public:
    // Page roots; the menu buttons and counters; the in-run HUD.
    ObjectRef containMainGame, containHeroConstruct, containAchievement, containShopItem,
        containHighScore, containOpenBox, containUIMenu, containUIPlay;
    LabelRef textTotalSkis, textTotalKeys, textCoinPlay, textScorePlay, textXPointPlay,
        textHighScore, textSkis, textKey, textNeedKeys, textTotalKeySave;
    // Labels the language table fills.
    LabelRef textTapToPlay, textButMission, textButChallenge, textButUpVideo, textButTopRun,
        textButHero, textButShop, textButOnline, textButApply, textButCancel, textFindOpponents,
        textTitleBonusFirst, textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;
    ObjectRef containMesItems, containButtonBuy, containEffectAddPoint;
    Template panelShowEatItemsLeft, panelShowEatItemsRight, panelShowBuyItems, panelEffectAddPoint;
    ObjectRef panelHighScoreNow, panelViewEnemy, panelGameGuide, panelMissions, panelChallenge,
        panelBonus, panelCrackGlass, panelFakeCity, panelBGEffectBonus, panelTextEffectBonus,
        panelTextEffectWinLose, parSpeedFly, parReborn, parSkisCollider, parentResultOnline,
        parentSkis, parentKey;
    // Dialogs.
    ObjectRef mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox,
        getKeysBox, missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox,
        networkBox, roomBox, bonusFirstBox, findOpponentsBox, resultOnlineBox;
    ObjectRef butShareVideo, buttonPause;
    // Intro actors.
    Template enemyLeft, policeCar;
    ObjectRef parentCam;
    glm::vec3 pointStartEnemyLeft{0}, pointStartEnemyRight{0}, pointPoliceCar{0};
    // The full-screen area whose press, drag and release are the gestures.
    engine::Ref<engine::TouchArea> touchArea;

    TouchInput input;  // minSwipeDistX/Y are the authored swipe thresholds
    int oldValueSkis = 0, oldValueKeys = 0;
    int maxTime = 5, Runtime = 0;
    bool mesAniStart = false;
    float timeAniStart = 1, runTimeAniStart = 0;
    ObjectRef createEnemyLeft, carPolice;
    glm::vec3 pointHeroTarget{0}, pointEnemyLeftTarget{0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

    void ResetGame();
    void CreateCharacters();
    void CheckTapNow();
    void ShowRateBox();
    void ClickPlayGame(bool playAudio);
    void StartMainGame();
    bool CheckNoMessageShow() const;
    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    void CreateButtonItemBuys();
    void CallButtonItemBuy(float pointX, float pointY, const Picture& iconButton, int totalTime,
                           const std::string& codeItem);
    void ReCreateButtonItemBuys();
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();
    // Loads a rival's picture into the rival panel's "Avatar"; until it
    // arrives, and when it fails, the panel keeps the picture it had.
    engine::Routine LoadImage(std::string url);
    void ShowMissionsChallenge();
    void EffectAddSkisKeys();
    void UpdateKeys();
    void UpdateNeedKeys(int total);
    void ChangeAllLanguage();

    void ButtonPauseGameClick();
    void ButtonSettingClick();
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonRateClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();

    // The page of the running scene (none before it is created).
    static PageMainGame* Current();

  private:
    void SetupCharacterStart();
    void SetupCharacterPlay();
    void EndIntro();
    void OpenPage(const ObjectRef& page);
    void OpenDialog(const ObjectRef& dialog, const char* startCall);
    void FloatingPlus(const ObjectRef& parent, int difference);
    glm::vec2 PointerPixels() const;
    void SendToHero(std::string_view method, const engine::MethodArg& arg = {}) const;
};

}  // namespace velmora::game
