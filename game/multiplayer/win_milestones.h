#pragma once
// The coin bonuses for the 3rd, 10th and 30th race won. A milestone reached
// late pays the skipped lower ones with it.
#include <string>

namespace velmora::game {

struct WinMilestone {
    int bonusCoins = 0;  // 0: nothing paid
    int bonusWinAfter = 0;
    std::string number;  // "3", "10" or "30" for the title; empty when nothing is paid
};

// totalWin is the new total (this win counted); bonusWin the highest
// milestone already paid (0 none, 1 the 3-win, 2 the 10-win, 3 the 30-win).
WinMilestone NextWinMilestone(int totalWin, int bonusWin);

}  // namespace velmora::game
