#pragma once
// The race's result text over the HUD (the game's ShowMessageWinLose): "You
// win" in green or "You lose" in red, and a milestone's title and coins when
// one was paid. The coins themselves were credited and saved with the
// milestone (RunEffectViewEnemy); this only shows them.
#include <string>

namespace velmora::game::race_result_text {

// typeMessage 0: win, 1: loss.
void Show(int typeMessage, const std::string& textTitle, int valueBonus);

}  // namespace velmora::game::race_result_text
