/*
 * Shows one upgrade's level as a price and a bar. It only reads the level, so LoadDataNow must be
 * called again after a purchase for the row to follow.
 */
#include "game/progression/upgrades_controller.h"

#include "engine/core/scene_object.h"
#include "game/progression/shop_purchase.h"
#include "game/state/modules.h"

namespace velmora::game {

void UpgradesController::Start() {
    LoadDataNow();
    if (engine::Label* note = textNote.Get()) note->gameObject().SetActive(false);
}

void UpgradesController::LoadDataNow() {
    const int* level = ShopPurchase::UpgradeLevel(codeItem);
    // An unknown code leaves the row as it is.
    if (!level) return;
    if (engine::Label* cost = textCost.Get())
        cost->text = std::to_string(ShopPurchase::UpgradePrice(*level, maxCost));
    // Level 3 of 10 fills 0.3; the casts prevent integer division, and a maximum of zero shows a
    // full bar instead of dividing by it.
    if (engine::Image* bar = progressBox.Get())
        bar->fillAmount = Modules::maxLevelItem > 0 ? static_cast<float>(*level) /
                                                          static_cast<float>(Modules::maxLevelItem)
                                                    : 1.0f;
}

bool UpgradesController::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "LoadDataNow") return LoadDataNow(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
