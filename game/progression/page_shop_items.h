#pragma once
// The shop page: the buy panel (coin and key packs, single-use items) over
// the upgrades panel, the coin and key totals, and the ways back to the main
// page or on to the leaderboards. The back key leads home.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class BuyItemController;

class PageShopItems : public engine::Component {
  public:
    engine::Ref<engine::Label> textKey, textCoin, textHighScore;
    engine::Ref<engine::SceneObject> panelBuyItem, panelUpgrades;
    engine::Ref<engine::Label> textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB, textBuyCoins,
        textBuyKeys, textSingleUse, textPlay;
    std::vector<engine::Ref<engine::Label>> textBuy;
    // Item names and notes, single-use items first (hoverboard, mystery box,
    // head start, score booster), then the six upgrades in code order.
    std::vector<engine::Ref<engine::Label>> textItemNames, textItemNotes;
    std::vector<engine::Ref<BuyItemController>> listSingleItems;
    // What reads from the right in a right-to-left language: the panels (their
    // tabs), the lists (their headings), each row's parts and the groups in a
    // row that place their own children (the open handle's chevron, the level
    // bar). `mirrored` says how they are laid out now.
    std::vector<engine::Ref<engine::SceneObject>> listMirrored;
    bool mirrored = false;

    void CallStart();
    void UpdateCoins();
    void UpdateKeys();
    // Both totals and every buy row's count, after a purchase paid elsewhere.
    void RefreshTotals();
    void ChangeAllLanguage();
    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
