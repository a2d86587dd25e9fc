/*
 * Words the count note of a buy row in the current language; NoteOf is static so that
 * ButtonBuyItem can restore the same wording without a reference to this component.
 */
#include "game/progression/buy_item_controller.h"

#include "game/localization/all_languages.h"
#include "game/progression/language_text.h"
#include "game/progression/shop_purchase.h"

namespace velmora::game {

std::string BuyItemController::NoteOf(int codeItem) {
    const int count = ShopPurchase::CountOf(codeItem);
    // A negative count means there is no total to show; 0 is still printed as a total.
    if (count < 0) return LanguageText::Of(AllLanguages::shopUseRight());
    return LanguageText::Of(AllLanguages::shopTotal()) + " " + std::to_string(count);
}

void BuyItemController::LoadDataNow() {
    LanguageText::Set(textTotal.Get(), NoteOf(codeItem), false);
}

bool BuyItemController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "LoadDataNow") return LoadDataNow(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
