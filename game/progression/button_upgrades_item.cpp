/*
 * Handles a click on an upgrade row. ShopPurchase::BuyUpgrade makes the decision; a sale refreshes
 * the coin label and has the row's UpgradesController reload, while a refusal hides progressBox
 * and shows textNote instead. ReturnValueTotal reverses that swap, using the note colour that
 * Start recorded, so Start has to come before the first refusal.
 */
#include "game/progression/button_upgrades_item.h"

#include "engine/core/scene_object.h"
#include "game/localization/all_languages.h"
#include "game/progression/language_text.h"
#include "game/progression/shop_purchase.h"
#include "game/progression/upgrades_controller.h"
#include "game/state/modules.h"

namespace velmora::game {

void ButtonUpgradesItem::Start() {
    if (engine::Label* note = textNote.Get()) originColorNote = note->color;
}

void ButtonUpgradesItem::ButtonClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    switch (ShopPurchase::BuyUpgrade(codeItem, maxCost)) {
        case ShopOutcome::bought: {
            if (engine::Label* coin = textCoin.Get())
                coin->text = std::to_string(Modules::totalCoin);
            // The row's label sits two levels above its button.
            engine::SceneObject* parent = gameObject().parent();
            engine::SceneObject* row = parent ? parent->parent() : nullptr;
            // The lookup checks each link of the parent chain. If the button is placed at another
            // depth, the purchase still goes through but the row is not reloaded.
            if (auto* controller = row ? row->GetComponent<UpgradesController>() : nullptr)
                controller->LoadDataNow();
            return;
        }
        case ShopOutcome::notEnoughCoins:
            ShowError(LanguageText::Of(AllLanguages::shopNotEnough()));
            return;
        case ShopOutcome::maxLevel:
            ShowError(LanguageText::Of(AllLanguages::shopMaxLevel()));
            return;
        default:
            return;
    }
}

void ButtonUpgradesItem::ShowError(const std::string& text) {
    engine::Label* note = textNote.Get();
    LanguageText::Set(note, text, false);
    if (note) {
        note->color = colorError;
        // ReturnValueTotal deactivates the note's object, so each refusal has to activate it
        // again.
        note->gameObject().SetActive(true);
    }
    if (progressBox) progressBox->SetActive(false);
    // Drops the timer of an earlier refusal, so after two quick clicks the message stays for a
    // full second from the second one.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", 1.0f);
}

void ButtonUpgradesItem::ReturnValueTotal() {
    if (progressBox) progressBox->SetActive(true);
    if (engine::Label* note = textNote.Get()) {
        // Here the note is emptied and hidden, unlike a buy row's note, which goes back to showing
        // a count.
        note->text.clear();
        note->color = originColorNote;
        note->gameObject().SetActive(false);
    }
}

bool ButtonUpgradesItem::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonClick") return ButtonClick(), true;
    if (method == "ReturnValueTotal") return ReturnValueTotal(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
