/*
 * Ends an online race run from its result box. ShowMessageBox arms the OK button and fills in its
 * text; ButtonOkayClick then settles the run, hides the box, its parent and the effect panel, and
 * resets the main page.
 */
#include "game/multiplayer/message_result_online.h"

#include "engine/core/scene_object.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {

void MessageResultOnline::ShowMessageBox() {
    open_ = true;
    UpdateLanguages();
}

void MessageResultOnline::UpdateLanguages() {
    language_label::Set(textButOkay.Get(), AllLanguages::playBonusButton());
}

void MessageResultOnline::ButtonOkayClick() {
    if (!open_) return;
    // Cleared before the run is banked, so a second press, or one without ShowMessageBox before
    // it, stops at the check above and banks nothing.
    open_ = false;
    RunEnd::CheckShowAds();
    RunEnd::BankRun();
    gameObject().SetActive(false);
    dialog_box::Show(Modules::parentResultOnline.Get(), false);
    dialog_box::Show(Modules::panelTextEffectWinLose.Get(), false);
    Modules::autoTapPlay = false;
    if (PageMainGame* page = PageMainGame::Current()) page->ResetGame();
}

bool MessageResultOnline::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ShowMessageBox") return ShowMessageBox(), true;
    if (method == "UpdateLanguages") return UpdateLanguages(), true;
    if (method == "ButtonOkayClick") return ButtonOkayClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
