/*
 * Closing the box goes on to the game-over handling once per showing: ButtonCloseBox hides the
 * object before it calls RunEnd::HandleGameOver, so a second click finds it inactive and returns.
 */
#include "game/flow/message_bonus_first.h"

#include "engine/core/scene_object.h"
#include "game/flow/run_end.h"
#include "game/state/modules.h"

namespace velmora::game {

void MessageBonusFirst::ButtonCloseBox() {
    if (!gameObject().activeInHierarchy()) return;  // closed already: game over ran
    gameObject().SetActive(false);
    RunEnd::HandleGameOver();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

bool MessageBonusFirst::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonCloseBox") return ButtonCloseBox(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
