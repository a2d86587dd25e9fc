/*
 * Sells and selects characters and hoverboards through one routine, Choose, which is handed the
 * lists and save functions of the catalogue in question. Price and balance are both checked before
 * anything changes, so a refusal leaves the coins, the owned list and the item in use as they
 * were. An accepted choice, paid or free, becomes the item in use and is saved.
 */
#include "game/progression/catalogue_purchase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/modules.h"

namespace velmora::game {
namespace {

// The first two members are references, so Choose edits the live Modules data and not a copy.
struct Catalogue {
    StringList& owned;
    std::string& inUse;
    void (*saveOwned)();
    void (*saveInUse)();
};

ChoiceOutcome Choose(const Catalogue& catalogue, const std::string& code, float cost) {
    const bool owned =
        std::find(catalogue.owned.begin(), catalogue.owned.end(), code) != catalogue.owned.end();
    // The item in use counts as owned even when a reward put it in use
    // without listing it: choosing it again must never charge for it.
    const bool free = owned || code == catalogue.inUse;
    if (!free) {
        // Only a purchase gets here, so an invalid catalogue price does not stop the player from
        // choosing an item already owned.
        const int price = CataloguePurchase::ValidPrice(cost);
        if (price < 0) return ChoiceOutcome::invalidPrice;
        if (Modules::totalCoin < price) return ChoiceOutcome::notEnoughCoins;
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        catalogue.owned.push_back(code);
        catalogue.saveOwned();
    }
    catalogue.inUse = code;
    catalogue.saveInUse();
    Modules::statusGame = StatusGame::over;
    // The flag was computed before the code was added to the owned list, so a new purchase still
    // reports bought.
    return free ? ChoiceOutcome::selected : ChoiceOutcome::bought;
}

}  // namespace

PriceButtonState CataloguePurchase::StateOf(const std::string& code, const StringList& owned,
                                            const std::string& inUse) {
    // Tested before ownership, because an item in use that is also listed as owned would otherwise
    // show as unlocked.
    if (code == inUse) return PriceButtonState::selected;
    if (std::find(owned.begin(), owned.end(), code) != owned.end())
        return PriceButtonState::unlocked;
    return PriceButtonState::price;
}

PriceButtonState CataloguePurchase::HeroState(const std::string& code) {
    return StateOf(code, Modules::listHeroUnlock, Modules::codeHeroUse);
}

PriceButtonState CataloguePurchase::SkisState(const std::string& code) {
    return StateOf(code, Modules::listSkisUnlock, Modules::codeSkisUse);
}

ChoiceOutcome CataloguePurchase::ChooseHero(const std::string& code, float cost) {
    return Choose({Modules::listHeroUnlock, Modules::codeHeroUse, &Modules::SaveListHeroUnlock,
                   &Modules::SaveBodyHero},
                  code, cost);
}

ChoiceOutcome CataloguePurchase::ChooseSkis(const std::string& code, float cost) {
    return Choose({Modules::listSkisUnlock, Modules::codeSkisUse, &Modules::SaveListSkisUnlock,
                   &Modules::SaveSkisHero},
                  code, cost);
}

int CataloguePurchase::ValidPrice(float cost) {
    // The tests come before the cast because converting NaN or an out-of-range float to int is
    // undefined. 250 is returned as 250, while 99.5 and -5 both give -1.
    if (!std::isfinite(cost) || cost < 0 || cost != std::floor(cost) ||
        cost > static_cast<float>(std::numeric_limits<int>::max() / 2))
        return -1;
    return static_cast<int>(cost);
}

}  // namespace velmora::game
