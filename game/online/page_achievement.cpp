#include "game/online/page_achievement.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/services/social_network.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool PageActive() {
    engine::SceneObject* page = Modules::containAchievement.Get();
    return page && page->activeInHierarchy();
}

}  // namespace

FacebookController* PageAchievement::Controller() {
    if (!fbController) fbController = Modules::facebookController;
    return fbController.Get();
}

bool PageAchievement::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "PostScoreWorld") return PostScoreWorld(), true;
    if (method == "PostScoreFacebook") return PostScoreFacebook(), true;
    if (method == "GetScoreFacebook") return GetScoreFacebook(), true;
    if (method == "GetBoardScoreFacebook") return GetBoardScoreFacebook(), true;
    if (method == "ButtonTopFacebookClick") return ButtonTopFacebookClick(), true;
    if (method == "ButtonTopCountryClick") return ButtonTopCountryClick(), true;
    if (method == "ButtonTopWorldClick") return ButtonTopWorldClick(), true;
    if (method == "ButtonTopMultiplayerClick") return ButtonTopMultiplayerClick(), true;
    return Component::CallMethod(method, arg);
}

void PageAchievement::OnDisable() { CancelInvoke(); }

void PageAchievement::CallStart() {
    for (LeaderboardBoard* board : {&country, &world, &multiplayer}) {
        if (board->panelTop.Get())
            SetShown(board->panelLoading, false);
        else
            board->ShowLoading();
    }
    if (FacebookController* fb = Controller()) {
        fb->isPostDone = false;
        fb->isGetDone = false;
        fb->getEnemy = false;
        if (engine::SceneObject* old = fb->panelGetInfo.Get()) engine::World::Destroy(old);
        fb->panelGetInfo = nullptr;
    }
    const bool loggedIn = engine::SocialNetwork::IsLoggedIn();
    SetShown(panelFBLogin, !loggedIn);
    SetShown(panelLoadingA, loggedIn);
    PostScoreFacebook();
    GetScoreFacebook();
    CancelInvoke("GetBoardScoreFacebook");
    InvokeRepeating("GetBoardScoreFacebook", 0, 1);
    if (PageActive()) StartRoutine(ScoreUpload::PostScore(statusPost));
    PostScoreWorld();
}

void PageAchievement::PostScoreFacebook() {
    FacebookController* fb = Controller();
    if (!fb || !engine::SocialNetwork::IsLoggedIn()) return Invoke("PostScoreFacebook", 1);
    fb->PostScore(true);
}

void PageAchievement::GetScoreFacebook() {
    FacebookController* fb = Controller();
    if (!fb || !fb->isPostDone) return Invoke("GetScoreFacebook", 1);
    fb->GetScores();
    fb->isPostDone = false;
}

void PageAchievement::GetBoardScoreFacebook() {
    FacebookController* fb = Controller();
    engine::SceneObject* board = fb ? fb->panelGetInfo.Get() : nullptr;
    if (!board || !fb->isGetDone) return;
    board->SetParent(parentListFriend.Get(), false);
    board->transform().SetLocalPosition(pointListFriend);
    SetShown(panelFBLogin, false);
    SetShown(panelLoadingA, false);
    fb->isGetDone = false;
}

void PageAchievement::PostScoreWorld() {
    if (!statusPost) return Invoke("PostScoreWorld", 1);
    if (PageActive()) StartRoutine(GetBoards());
}

engine::Routine PageAchievement::GetBoards() {
    // The three boards load side by side; each is built when its reply is in.
    StartRoutine(BoardRequest::GetBoard(BoardKind::country, false, countryReply_));
    StartRoutine(BoardRequest::GetBoard(BoardKind::world, false, worldReply_));
    StartRoutine(BoardRequest::GetBoard(BoardKind::multiplayer, false, multiplayerReply_));
    bool built[3] = {false, false, false};
    BoardDownload* replies[3] = {&countryReply_, &worldReply_, &multiplayerReply_};
    LeaderboardBoard* boards[3] = {&country, &world, &multiplayer};
    while (!(built[0] && built[1] && built[2])) {
        co_await engine::WaitForSeconds(Modules::requestTime);
        for (int b = 0; b < 3; ++b) {
            if (built[b] || !replies[b]->done) continue;
            boards[b]->Build(*replies[b], *this, PageActive());
            built[b] = true;
        }
    }
}

void PageAchievement::ShowTabs(bool friends, bool countryTab, std::optional<bool> worldTab,
                               std::optional<bool> multiplayerTab) {
    SetShown(parentListFriend, friends);
    SetShown(country.parentList, countryTab);
    if (worldTab) SetShown(world.parentList, *worldTab);
    if (multiplayerTab) SetShown(multiplayer.parentList, *multiplayerTab);
}

// Each tab leaves one other area as it was, as players know the page.
void PageAchievement::ButtonTopFacebookClick() { ShowTabs(true, false, std::nullopt, false); }
void PageAchievement::ButtonTopCountryClick() { ShowTabs(false, true, std::nullopt, false); }
void PageAchievement::ButtonTopWorldClick() { ShowTabs(false, false, true, std::nullopt); }
void PageAchievement::ButtonTopMultiplayerClick() { ShowTabs(false, false, std::nullopt, true); }

void PageAchievement::ButtonLoginFacebook(const std::string& name) {
    if (FacebookController* fb = Controller()) fb->FBlogin(name);
}

}  // namespace velmora::game
