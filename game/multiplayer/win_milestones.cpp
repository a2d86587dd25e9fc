/*
 * Works out what a new win total pays by walking a table of milestones from the lowest to the
 * highest.
 */
#include "game/multiplayer/win_milestones.h"

namespace velmora::game {
namespace {

struct Step {
    int wins;
    int level;
    int coins;  // paid on reaching this level from the one below
    const char* number;
};
constexpr Step kSteps[] = {{3, 1, 1000, "3"}, {10, 2, 5000, "10"}, {30, 3, 10000, "30"}};

}  // namespace

WinMilestone NextWinMilestone(int totalWin, int bonusWin) {
    WinMilestone result{0, bonusWin, ""};
    for (const Step& step : kSteps) {
        // With 10 wins and bonusWin 0 the first two steps match: 1000 + 5000 = 6000 coins, level
        // 2, title number "10". The last match sets level and number, so the table must stay in
        // ascending order.
        if (totalWin < step.wins || bonusWin >= step.level) continue;
        result.bonusCoins += step.coins;
        result.bonusWinAfter = step.level;
        result.number = step.number;
    }
    return result;
}

}  // namespace velmora::game
