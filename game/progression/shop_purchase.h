#pragma once
// What the shop's buy and upgrade buttons do to the player's totals. Prices
// come from numeric fields (an item's authored price, the upgrade price
// below), never from the text of a label: a label may hold a translated word
// or grouped digits. Every change is saved at once; a refused purchase
// changes nothing.
namespace velmora::game {

enum class ShopOutcome {
    bought,
    notEnoughCoins,
    maxNumber,     // the item's count is at its limit
    maxLevel,      // the upgrade is at maxLevelItem
    invalidPrice,  // a negative authored price: refused
    openBox,       // a mystery box was paid for; the box page opens it
    packPurchase,  // coin and key packs are sold by the purchase service
    unknownItem,
};

// Single-use and pack codes of the shop's buy rows.
enum class ShopItem {
    coinPack = 0,
    keyPack = 1,
    hoverboard = 2,
    mysteryBox = 3,
    headStart = 4,
    scoreBooster = 5
};
// Upgrade codes: jetpack, super sneaker, coin magnet, 2x multiplier,
// hoverbike, hoverboard.
inline constexpr int kUpgradeCount = 6;

class ShopPurchase {
  public:
    // 250 x 2^(level + 1), at most maxCost: 500, 1000, ... 256000 at level 9
    // and still 256000 at level 10.
    static int UpgradePrice(int level, float maxCost = 256000);
    // The level field of an upgrade code, null for an unknown code.
    static int* UpgradeLevel(int codeItem);
    // The count a buy row shows, or -1 for the mystery box and unknown codes.
    static int CountOf(int codeItem);

    static ShopOutcome BuySingleItem(int codeItem, int price);
    // The price is the one of the current level (UpgradePrice).
    static ShopOutcome BuyUpgrade(int codeItem, float maxCost = 256000);
};

}  // namespace velmora::game
