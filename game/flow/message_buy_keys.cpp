/*
 * StartShowMessage has the main page refresh the needed and owned key counts. Both buttons then
 * lead out of the box: ButtonApply tries RunEnd::HandleReborn again and ends the run if that
 * fails, while ButtonCancel ends it at once.
 */
#include "game/flow/message_buy_keys.h"

#include "engine/core/scene_object.h"
#include "game/flow/page_main_game.h"
#include "game/flow/run_end.h"
#include "game/state/modules.h"

namespace velmora::game {

void MessageBuyKeys::StartShowMessage() {
    if (PageMainGame* page = PageMainGame::Current()) {
        page->UpdateNeedKeys(RunEnd::SaveMePrice());
        page->UpdateKeys();
    }
}

void MessageBuyKeys::ButtonApply() {
    // On success the run goes on, so this branch must return before EndOfRun.
    if (RunEnd::HandleReborn()) {
        gameObject().SetActive(false);
        return;
    }
    RunEnd::EndOfRun();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    gameObject().SetActive(false);
}

void MessageBuyKeys::ButtonCancel() {
    RunEnd::EndOfRun();
    gameObject().SetActive(false);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

bool MessageBuyKeys::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartShowMessage") return StartShowMessage(), true;
    if (method == "ButtonApply") return ButtonApply(), true;
    if (method == "ButtonCancel") return ButtonCancel(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
