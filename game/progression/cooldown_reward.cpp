/*
 * Runs a free-reward dialog from opening to payment. ShowMessageBox fills in the texts and starts
 * a one-second repeat of UpdateTime, which reads the cooldown through FreeReward::Tick and sets
 * allowClick. ButtonViewAdsClick uses up that flag, restarts the cooldown and asks for the video,
 * whose callback leads to CallReward and the payment. Kind() supplies the save prefix, payment
 * name and texts, so the variants share this code.
 */
#include "game/progression/cooldown_reward.h"

#include "engine/core/scene_object.h"
#include "game/localization/all_languages.h"
#include "game/progression/free_reward.h"
#include "game/progression/language_text.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {

void CooldownReward::ShowMessageBox() {
    const Variant kind = Kind();
    LanguageText::Set(textTitle.Get(), LanguageText::Of(kind.title()), true);
    LanguageText::Set(textInfo.Get(), LanguageText::Of(kind.info()), false);
    // The fill is what the last tick left, so this status is a first value that UpdateTime
    // replaces.
    const engine::Image* bar = runProgress.Get();
    const bool full = bar && bar->fillAmount >= 1.0f;
    LanguageText::Set(
        textStatus.Get(),
        LanguageText::Of(full ? AllLanguages::menuClickView() : AllLanguages::menuPleaseWait()),
        true);
    // Cancelling first keeps a second opening from leaving two repeats running; the zero delay
    // asks for the first tick at once.
    CancelInvoke("UpdateTime");
    InvokeRepeating("UpdateTime", 0.0f, 1.0f);
}

void CooldownReward::UpdateTime() {
    const Variant kind = Kind();
    const CooldownTick tick = FreeReward::Tick(kind.prefix, secondsCooldown);
    if (tick.clockSetBack) {
        // The stamp was renewed; what the player owns stays as it is.
        ShowOwnedCount();
        ButtonCloseClick();
        return;
    }
    allowClick = tick.ready;
    if (engine::Image* bar = runProgress.Get()) bar->fillAmount = tick.fill;
    LanguageText::Set(textStatus.Get(),
                      LanguageText::Of(tick.ready ? AllLanguages::menuClickView()
                                                  : AllLanguages::menuPleaseWait()),
                      true);
}

void CooldownReward::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CancelInvoke("UpdateTime");
    scene_messages::SetTrigger(messageBox.Get(), "TriClose");
}

void CooldownReward::ButtonViewAdsClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!allowClick) return;
    const Variant kind = Kind();
    // This must precede the request: CallReward passes no payment of its own, so the name has to
    // be set before the callback runs.
    FreeReward::StartVideo(kind.prefix, kind.payment);
    // Cleared here because the next tick may be a second away, and a quick second click would
    // start another video.
    allowClick = false;
    if (requestRewardedVideo) {
        // The dialog may be gone when the video ends.
        engine::Ref<CooldownReward> self = this;
        requestRewardedVideo([self](bool watched) {
            if (CooldownReward* dialog = self.Get()) dialog->CallReward(watched);
        });
    }
}

void CooldownReward::CallReward(bool watched) {
    if (!watched) return;
    FreeReward::RewardKeysSkis();
    // The dialog is still open under the video: its count shows the payment.
    ShowOwnedCount();
}

void CooldownReward::ShowOwnedCount() {
    // The std::string makes this a comparison of characters, not of two pointers.
    if (engine::Label* count = textNumMenu.Get())
        count->text =
            std::to_string(Kind().payment == std::string(FreeReward::kPayKey) ? Modules::totalKey
                                                                              : Modules::totalSkis);
}

bool CooldownReward::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ShowMessageBox") return ShowMessageBox(), true;
    if (method == "UpdateTime") return UpdateTime(), true;
    if (method == "ButtonCloseClick") return ButtonCloseClick(), true;
    if (method == "ButtonViewAdsClick") return ButtonViewAdsClick(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
