/*
 * Applies purchases to the totals in Modules. A code is first turned into pointers to the fields
 * it concerns, so the counted items share one path and the upgrades another. Both buy methods
 * finish their refusals before the first write. Item and upgrade codes are separate numberings
 * that overlap: 2 is the hoverboard as an item but the coin magnet as an upgrade.
 */
#include "game/progression/shop_purchase.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/state/modules.h"

namespace velmora::game {
namespace {

// Points at the live fields in Modules and owns nothing, so a write through total changes the
// player's count and limit is read as it stands at the purchase.
struct CountedItem {
    int* total;
    const int* limit;
    void (*save)();
};

// The items bought for coins and kept as a count; null for the others.
std::optional<CountedItem> CountedItemOf(int codeItem) {
    switch (static_cast<ShopItem>(codeItem)) {
        case ShopItem::hoverboard:
            return CountedItem{&Modules::totalSkis, &Modules::maxHoverboard, &Modules::SaveSkis};
        case ShopItem::headStart:
            return CountedItem{&Modules::totalHeadStart, &Modules::maxHeadstart,
                               &Modules::SaveHeadStart};
        case ShopItem::scoreBooster:
            return CountedItem{&Modules::totalScoreBooster, &Modules::maxScorebooster,
                               &Modules::SaveScoreBooster};
        default:
            return std::nullopt;
    }
}

using SaveLevel = void (*)();
// Indexed by upgrade code, so the order must match the switch in UpgradeLevel; otherwise the wrong
// level would be saved.
constexpr SaveLevel kSaveLevel[kUpgradeCount] = {
    &Modules::SaveLevelRocket, &Modules::SaveLevelPower, &Modules::SaveLevelMagnet,
    &Modules::SaveLevelXPoint, &Modules::SaveLevelCable, &Modules::SaveLevelSkis};

// Does not test the balance: callers compare the price with the coins first.
void Spend(int price) {
    Modules::totalCoin -= price;
    Modules::SaveCoin();
}

}  // namespace

int ShopPurchase::UpgradePrice(int level, float maxCost) {
    // 64-bit and clamped, so a hand-edited level cannot overflow the shift.
    const int shift = std::clamp(level + 1, 0, 40);
    // At the largest shift of 40 the product is still below 2^48. The cap is applied before
    // narrowing to int; level 3 gives 250 << 4, which is 4000.
    const std::int64_t price = std::int64_t{250} << shift;
    return static_cast<int>(std::min<std::int64_t>(price, static_cast<std::int64_t>(maxCost)));
}

// The caller may write through the result, as BuyUpgrade does, and must test it for null first.
int* ShopPurchase::UpgradeLevel(int codeItem) {
    switch (codeItem) {
        case 0:
            return &Modules::levelUpgradeRocket;
        case 1:
            return &Modules::levelUpgradePower;
        case 2:
            return &Modules::levelUpgradeMagnet;
        case 3:
            return &Modules::levelUpgradeXPoint;
        case 4:
            return &Modules::levelUpgradeCable;
        case 5:
            return &Modules::levelUpgradeSkis;
        default:
            return nullptr;
    }
}

int ShopPurchase::CountOf(int codeItem) {
    if (codeItem == static_cast<int>(ShopItem::coinPack)) return Modules::totalCoin;
    if (codeItem == static_cast<int>(ShopItem::keyPack)) return Modules::totalKey;
    const auto item = CountedItemOf(codeItem);
    // -1 keeps an item without a count apart from one the player has none of.
    return item ? *item->total : -1;
}

ShopOutcome ShopPurchase::BuySingleItem(int codeItem, int price) {
    switch (static_cast<ShopItem>(codeItem)) {
        case ShopItem::coinPack:
        case ShopItem::keyPack:
            // Packs leave before the price is looked at, since no coins are spent on them here.
            return ShopOutcome::packPurchase;
        case ShopItem::mysteryBox:
            // A negative price would pass the coin test, and Spend would then add coins.
            if (price < 0) return ShopOutcome::invalidPrice;
            if (Modules::totalCoin < price) return ShopOutcome::notEnoughCoins;
            Spend(price);
            // Read by the box page when it is left, which brings the player back to the shop.
            Modules::nextPageOpenBox = "ShopItems";
            return ShopOutcome::openBox;
        default:
            break;
    }
    const auto item = CountedItemOf(codeItem);
    if (!item) return ShopOutcome::unknownItem;
    if (price < 0) return ShopOutcome::invalidPrice;
    if (Modules::totalCoin < price) return ShopOutcome::notEnoughCoins;
    // Also refuses a count that is already above its limit.
    if (*item->total >= *item->limit) return ShopOutcome::maxNumber;
    *item->total += 1;
    Spend(price);
    item->save();
    return ShopOutcome::bought;
}

ShopOutcome ShopPurchase::BuyUpgrade(int codeItem, float maxCost) {
    int* level = UpgradeLevel(codeItem);
    if (!level) return ShopOutcome::unknownItem;
    // Taken before the level rises: the step from level 0 to 1 costs 500, not 1000.
    const int price = UpgradePrice(*level, maxCost);
    // Coins first: a player short of coins at the top level is told so.
    if (Modules::totalCoin < price) return ShopOutcome::notEnoughCoins;
    if (*level >= Modules::maxLevelItem) return ShopOutcome::maxLevel;
    *level += 1;
    Spend(price);
    // The index is in range because UpgradeLevel returned null for other codes.
    kSaveLevel[codeItem]();
    return ShopOutcome::bought;
}

}  // namespace velmora::game
