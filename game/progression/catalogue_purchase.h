#pragma once
// Buying and choosing characters and hoverboards on the character page. The
// price is the catalogue entry's numeric price (costHero, costSkis), never
// the text on the price button. Choosing anything, even the item already in
// use, marks the run scene for a rebuild (statusGame = over).
#include <string>

#include "game/state/modules_types.h"

namespace velmora::game {

// What the price button shows for the item in focus.
enum class PriceButtonState { price, unlocked, selected };

enum class ChoiceOutcome { selected, bought, notEnoughCoins, invalidPrice };

class CataloguePurchase {
  public:
    static PriceButtonState StateOf(const std::string& code, const StringList& owned,
                                    const std::string& inUse);
    static PriceButtonState HeroState(const std::string& code);
    static PriceButtonState SkisState(const std::string& code);

    static ChoiceOutcome ChooseHero(const std::string& code, float cost);
    static ChoiceOutcome ChooseSkis(const std::string& code, float cost);

    // A whole, non-negative price that fits the coin total, or -1.
    static int ValidPrice(float cost);
};

}  // namespace velmora::game
