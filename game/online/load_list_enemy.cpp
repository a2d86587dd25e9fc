/*
 * Begins each run by dropping earlier waits and emptying the rival lists, then takes one of two
 * paths. With countryEnemy at 1, statusPost is handed to a score upload, and once it is set the
 * country board is fetched and its rows are added to the lists here. Otherwise two one-second
 * polls ask the controller for scores, the first after log-in, the second after isPostDone.
 */
#include "game/online/load_list_enemy.h"

#include "engine/services/social_network.h"
#include "game/online/score_upload.h"
#include "game/state/modules.h"

namespace velmora::game {

FacebookController* LoadListEnemy::Controller() {
    // Looked up again whenever the reference is empty, so a controller that appears later is still
    // found by the polls.
    if (!fbController) fbController = Modules::facebookController;
    return fbController.Get();
}

bool LoadListEnemy::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "CallStart") return CallStart(), true;
    if (method == "PostScoreWorld") return PostScoreWorld(), true;
    if (method == "PostScoreFBNew") return PostScoreFBNew(), true;
    if (method == "GetScoreFBNew") return GetScoreFBNew(), true;
    return Component::CallMethod(method, arg);
}

void LoadListEnemy::CallStart() {
    // The polls below reschedule themselves, so without this a wait left from an earlier run would
    // go on beside the new one.
    CancelInvoke();
    StopAllRoutines();
    statusPost = false;
    // Emptied in place: the lists keep their room, so a run fills them
    // without growing them again.
    Modules::fbAvatarEnemy.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbHighScore.clear();
    if (Modules::countryEnemy == 1) {
        StartRoutine(ScoreUpload::PostScore(statusPost));
        PostScoreWorld();
        return;
    }
    if (FacebookController* fb = Controller()) {
        fb->isPostDone = false;
        fb->isGetDone = false;
        fb->getEnemy = true;
    }
    PostScoreFBNew();
    GetScoreFBNew();
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) return Invoke("PostScoreWorld", 1);
    StartRoutine(GetScoreCountry());
}

engine::Routine LoadListEnemy::GetScoreCountry() {
    StartRoutine(BoardRequest::GetBoard(BoardKind::country, true, country_));
    co_await engine::WaitUntil([this] { return country_.done; });
    for (const BoardEntry& row : country_.rows) {
        const float score = static_cast<float>(Modules::IntParseFast(row.score));
        // A tie still counts as a rival: with a total of 500, a row of 499 is skipped and one of
        // 500 is kept. All three lists are pushed together to keep their indices parallel.
        if (score < Modules::totalScore) continue;
        Modules::fbNameEnemy.push_back(row.name);
        Modules::fbHighScore.push_back(score);
        Modules::fbAvatarEnemy.push_back(row.avatar);
    }
}

void LoadListEnemy::PostScoreFBNew() {
    FacebookController* fb = Controller();
    if (!fb || !engine::SocialNetwork::IsLoggedIn()) return Invoke("PostScoreFBNew", 1);
    fb->checkScore = true;
    fb->GetScores();
}

void LoadListEnemy::GetScoreFBNew() {
    FacebookController* fb = Controller();
    if (!fb || !fb->isPostDone) return Invoke("GetScoreFBNew", 1);
    fb->GetScores();
    // Uses up the flag, so one finished post leads to one request here.
    fb->isPostDone = false;
}

}  // namespace velmora::game
