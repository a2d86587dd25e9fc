#pragma once
// The leaderboard page, shown after every run and from the menus' rank
// buttons: the run's score and coins (or the player's totals) counting up,
// the current character, four boards (friends through the social component,
// the player's country, the world and multiplayer races) each with its
// loading panel and tab, the player's own row, and after a run the offer to
// double the run's coins with a rewarded video.
//
// The page uploads the score first; the boards are asked for once an upload
// of this page succeeded. Its delayed calls and routines stop when the page
// is hidden. Names from other players are shown as plain text.
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "game/online/board_request.h"
#include "game/online/facebook_controller.h"
#include "game/online/leaderboard_board.h"
#include "game/state/component_ref.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class PageAchievement : public engine::Component {
  public:
    LabelRef textKey, textCoin;
    LabelRef textHighScore, textHighCoin;  // each counts up through its EffectUpScore
    glm::vec3 pointShowHero{0}, scaleShowHero{1};
    ComponentRef<engine::Image> fbAvatar;
    LabelRef fbName, fbScore, fbIndex;
    // The double-coins offer: its picture is the button's image, its text
    // the label below it.
    ComponentRef<engine::Button> doubleCoin;
    LeaderboardBoard country;      // loading panel C
    LeaderboardBoard world;        // loading panel B
    LeaderboardBoard multiplayer;  // loading panel D
    ObjectRef parentListFriend;
    glm::vec3 pointListFriend{0};
    ObjectRef panelFBLogin;
    ObjectRef panelLoadingA;
    ComponentRef<FacebookController> fbController;
    ObjectRef mainCharacter;
    glm::vec4 colorBlinkCoinA{1, 1, 1, 1}, colorBlinkCoinB{0, 1, 0, 1};
    glm::vec4 colorBlinkTextA{0, 0, 0, 1}, colorBlinkTextB{1, 1, 1, 1};
    bool statusPost = false;
    // The game's own log-in box, opened by ButtonLoginFacebook.
    ObjectRef messageLogin;
    // Laid out for the player's language: the own row and the tab strip read
    // from the right in a right-to-left language.
    ObjectRef fbRow, panelTabs;
    // The tab buttons (panelTabs' children, in board order) show which board is up.
    glm::vec4 colorTabOn{1, 1, 1, 1}, colorTabOff{1, 1, 1, 1};

    LabelRef textPlay, textScore, textDoubleCoin, textNoName;
    LabelRef textTopFriendA, textTopFriendB, textTopFriendC;
    LabelRef textTopCountryA, textTopCountryB, textTopCountryC;
    LabelRef textTopWorldA, textTopWorldB, textTopWorldC;
    LabelRef textTopMultiplayerA, textTopMultiplayerB, textTopMultiplayerC;
    LabelRef textLoginFB, textNoteBonus;
    LabelRef textLoadingA, textLoadingB, textLoadingC, textLoadingD;

    PageAchievement() { multiplayer.loadingOnNoData = false; }

    void CallStart();
    void ChangeAllLanguage();
    void PostScoreWorld();
    void PostScoreFacebook();
    void GetScoreFacebook();
    void GetBoardScoreFacebook();
    void BlinkDoubleCoin();

    void ButtonTopFacebookClick();
    void ButtonTopCountryClick();
    void ButtonTopWorldClick();
    void ButtonTopMultiplayerClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonShopClick();
    void ButtonLoginFacebook();
    void DoubleCoins();
    // The rewarded video's outcome: true once it was watched to its end.
    void CallReward(bool obj);
    // The coin total again (the social log-in bonus arrives while the page is up).
    void ShowTotalCoin();

    void Update() override;
    void OnDisable() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    engine::Routine GetBoards();
    FacebookController* Controller();
    void ShowTab(const ObjectRef& area);
    void ShowCharacter(bool afterRun);
    void IdleCharacter();
    void SetOfferLook(const glm::vec4& picture, const glm::vec4& text);
    void StopOffer();

    bool rowMirrored_ = false, tabsMirrored_ = false;
    BoardDownload countryReply_;
    BoardDownload worldReply_;
    BoardDownload multiplayerReply_;
};

}  // namespace velmora::game
