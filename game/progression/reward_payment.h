#pragma once
// The five reward kinds that missions, challenges and the mystery box pay,
// and their caps. Every payment is saved at once, so a quit right after the
// reward popup never loses it.
#include <optional>

namespace velmora::game {

enum class RewardKind { coins = 0, keys = 1, hoverboards = 2, headStarts = 3, scoreBoosters = 4 };

class RewardPayment {
  public:
    // Coin rewards are whole hundreds of at least 100, halves to the even
    // hundred: 49 -> 100, 149 -> 100, 151 -> 200, 250 -> 200, 350 -> 400.
    static int CoinAmount(int amount);
    // Adds `amount` of `kind` to the player's totals (capped at the kind's
    // maximum) and saves it. Returns the amount to show, coins after
    // rounding; empty for a kind outside 0-4, which pays nothing.
    static std::optional<int> Pay(int kind, int amount);
};

}  // namespace velmora::game
