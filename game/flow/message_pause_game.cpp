/*
 * ShowMessageBox freezes the game by setting engine::Time::timeScale to 0, and that zero also
 * marks the box as still waiting for an answer. ButtonCloseClick hands over to the count-down
 * object, or restores the scale itself when there is none. ButtonHomeClick restores it directly,
 * banks the run and resets the main page. The back key takes the same path as the close button.
 */
#include "game/flow/message_pause_game.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/flow/service_calls.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

void MessagePauseGame::UpdateLanguages() {
    language_label::Set(textSetting.Get(), AllLanguages::playSetting());
    language_label::Set(textGoHome.Get(), AllLanguages::playGoHome());
    language_label::Set(textButUpVideo.Get(), AllLanguages::menuUpVideo());
}

void MessagePauseGame::ShowMessageBox() {
    service_calls::RefreshShareButton(butShareVideo.Get());
    UpdateLanguages();
    engine::Time::timeScale = 0;
    shownFrame_ = engine::Time::frameCount;
}

void MessagePauseGame::ButtonCloseClick() {
    if (engine::Time::timeScale != 0) return;  // already resuming
    dialog_box::Close(&gameObject());
    // With a count-down, time stays stopped here and restarting it is left to that object.
    if (engine::SceneObject* count = countTimeResume.Get()) {
        count->SetActive(true);
        count->SendMessage("StartCount");
    } else {
        engine::Time::timeScale = 1;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
    RunEnd::CheckShowAds();
    // This way out skips the count-down, so the scale has to be restored here.
    engine::Time::timeScale = 1;
    // Banking must come before coinPlayer is cleared, or the run's coins would be lost.
    RunEnd::BankRun();
    Modules::coinPlayer = 0;  // banked: nothing of this run can be counted again
    gameObject().SetActive(false);
    Modules::autoTapPlay = false;
    if (PageMainGame* page = PageMainGame::Current()) page->ResetGame();
}

void MessagePauseGame::Update() {
    if (engine::Input::backPressed() && engine::Time::frameCount != shownFrame_) ButtonCloseClick();
}

bool MessagePauseGame::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ShowMessageBox") return ShowMessageBox(), true;
    if (method == "ButtonCloseClick") return ButtonCloseClick(), true;
    if (method == "ButtonHomeClick") return ButtonHomeClick(), true;
    if (method == "UpdateLanguages") return UpdateLanguages(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
