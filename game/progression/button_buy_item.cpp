/*
 * Runs one row of the shop: a click goes to ShopPurchase::BuySingleItem, and the outcome it
 * returns decides what changes on screen. A sale refreshes the coin total and the count note, a
 * mystery box replaces the shop page with the box page, and a refusal borrows textNote until
 * ReturnValueTotal takes it back. Start has to run before the first refusal, since it records the
 * colour that is restored afterwards.
 */
#include "game/progression/button_buy_item.h"

#include "engine/core/scene_object.h"
#include "game/localization/all_languages.h"
#include "game/progression/buy_item_controller.h"
#include "game/progression/language_text.h"
#include "game/progression/shop_purchase.h"
#include "game/state/modules.h"

namespace velmora::game {

void ButtonBuyItem::Start() {
    if (engine::Label* note = textNote.Get()) originColorNote = note->color;
    // A pack's price is the store's, in real money: its box keeps the
    // page's "BUY" caption.
    const bool pack = codeItem == static_cast<int>(ShopItem::coinPack) ||
                      codeItem == static_cast<int>(ShopItem::keyPack);
    // A negative price leaves the authored caption alone, while 0 is written as "0".
    if (engine::Label* cost = textCost.Get(); cost && price >= 0 && !pack)
        cost->text = std::to_string(price);
}

void ButtonBuyItem::ButtonClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const ShopOutcome outcome = ShopPurchase::BuySingleItem(codeItem, price);
    switch (outcome) {
        case ShopOutcome::packPurchase: {
            const size_t pack = static_cast<size_t>(codeItem);
            // The item code is also the index into listProductID. A code at or past the end is
            // dropped, and a negative one would wrap to a huge size_t and fail the same test.
            if (startPackPurchase && pack < Modules::listProductID.size())
                startPackPurchase(Modules::listProductID[pack]);
            return;
        }
        case ShopOutcome::bought:
            if (engine::Label* coin = textCoin.Get())
                coin->text = std::to_string(Modules::totalCoin);
            LanguageText::Set(textNote.Get(), BuyItemController::NoteOf(codeItem), false);
            return;
        case ShopOutcome::openBox:
            if (engine::Label* coin = textCoin.Get())
                coin->text = std::to_string(Modules::totalCoin);
            OpenBoxPage();
            return;
        case ShopOutcome::notEnoughCoins:
            ShowError(LanguageText::Of(AllLanguages::shopNotEnough()));
            return;
        case ShopOutcome::maxNumber:
            ShowError(LanguageText::Of(AllLanguages::shopMaxNumber()));
            return;
        default:
            return;  // an invalid price or an unknown code sells nothing
    }
}

void ButtonBuyItem::ShowError(const std::string& text) {
    LanguageText::Set(textNote.Get(), text, false);
    if (engine::Label* note = textNote.Get()) note->color = colorNotCoin;
    showingError_ = true;
    // Restarts the one-second wait. Without the cancel, a second refusal 0.8 s after the first
    // would be wiped by the first timer after only 0.2 s.
    CancelInvoke("ReturnValueTotal");
    Invoke("ReturnValueTotal", 1.0f);
}

void ButtonBuyItem::ReturnValueTotal() {
    showingError_ = false;
    // Rebuilds the note from the current count instead of putting back a saved string, so it is
    // right even if the count changed while the error was showing.
    LanguageText::Set(textNote.Get(), BuyItemController::NoteOf(codeItem), false);
    if (engine::Label* note = textNote.Get()) note->color = originColorNote;
}

void ButtonBuyItem::OpenBoxPage() {
    engine::SceneObject* box = Modules::containOpenBox.Get();
    // Returning before the shop page is hidden keeps the player on a visible page when there is no
    // box page to open.
    if (!box) return;
    box->SetActive(true);
    if (engine::SceneObject* shop = Modules::containShopItem.Get()) shop->SetActive(false);
    if (engine::SceneObject* camera = box->FindChild("MainCamera"))
        camera->SendMessage("CallStart");
}

bool ButtonBuyItem::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonClick") return ButtonClick(), true;
    if (method == "ReturnValueTotal") return ReturnValueTotal(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
