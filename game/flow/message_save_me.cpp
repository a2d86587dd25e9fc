/*
 * StartShowMessage begins a timed offer, and mesShow stays true while it can still be taken.
 * FixedUpdate counts tunTime up to totalTime and drains the bar; when the time is up it ends the
 * run. A click outside ends the run at once, while the save-me button tries RunEnd::HandleReborn
 * and opens the not-enough-keys box if that fails.
 */
#include "game/flow/message_save_me.h"

#include "engine/core/scene_object.h"
#include "game/flow/dialog_box.h"
#include "game/flow/language_label.h"
#include "game/flow/run_end.h"
#include "game/flow/service_calls.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {

void MessageSaveMe::StartShowMessage() {
    service_calls::RefreshShareButton(butShareVideo.Get());
    language_label::Set(textSaveMe.Get(), AllLanguages::playSaveMe());
    language_label::Set(textButUpVideo.Get(), AllLanguages::menuUpVideo());
    language_label::SetFont(totalTextKey.Get());
    if (totalTextKey) totalTextKey->text = std::to_string(Modules::totalKey);
    if (textKey) textKey->text = std::to_string(RunEnd::SaveMePrice());
    scene_messages::SetFillAmount(iconCooldown.Get(), 1);
    // Converted from seconds to a number of steps, because tunTime grows by one per FixedUpdate.
    totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
    tunTime = 0;
    mesShow = true;
    RunEnd::BeginOffer();
}

void MessageSaveMe::FixedUpdate() {
    if (!mesShow) return;
    if (tunTime < totalTime) {
        ++tunTime;
        // With a totalTime of 150, step 30 sets the fill to 1 - 30/150 = 0.8.
        scene_messages::SetFillAmount(
            iconCooldown.Get(), 1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime));
        return;
    }
    // Cleared first, so steps that run during the closing animation do not end the run again.
    mesShow = false;
    RunEnd::EndOfRun();
    dialog_box::Close(&gameObject());
}

void MessageSaveMe::PanelOutsideClick() {
    mesShow = false;
    RunEnd::EndOfRun();
    gameObject().SetActive(false);
}

void MessageSaveMe::ButtonSaveMeClick() {
    if (!mesShow) return;  // the window has run out
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!RunEnd::HandleReborn()) {
        // The run is not ended here: the keys box takes over that decision.
        engine::SceneObject* keys = Modules::mesNotEnoughKey.Get();
        dialog_box::Open(keys);
        if (keys) keys->SendMessage("StartShowMessage");
    }
    dialog_box::Close(&gameObject());
    tunTime = 0;
    mesShow = false;
}

bool MessageSaveMe::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartShowMessage") return StartShowMessage(), true;
    if (method == "ButtonSaveMeClick") return ButtonSaveMeClick(), true;
    if (method == "PanelOutsideClick") return PanelOutsideClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
