/*
 * Fills two function hooks of the progression code with lambdas that forward to the purchase and
 * ad components. Until InstallServiceSeams runs, the hooks keep whatever they held before.
 */
#include "game/services/service_seams.h"

#include "game/progression/button_buy_item.h"
#include "game/progression/cooldown_reward.h"
#include "game/services/ads_controller.h"
#include "game/services/purchaser.h"

namespace velmora::game {

void InstallServiceSeams() {
    ButtonBuyItem::startPackPurchase = [](const std::string& productId) {
        if (Purchaser::Instance) Purchaser::Instance->BuyProductID(productId);
    };
    CooldownReward::requestRewardedVideo = [](std::function<void(bool)> callBack) {
        // Without a controller the request is answered with false, so the caller is not left
        // waiting.
        if (ADSController::Instance)
            ADSController::Instance->RequestRewardBasedVideo(true, std::move(callBack));
        else if (callBack)
            callBack(false);
    };
}

}  // namespace velmora::game
