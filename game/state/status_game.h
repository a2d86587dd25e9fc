#pragma once
// The phase of the game. `pause` is never entered: pausing stops game time.
#include <string_view>

namespace velmora::game {

enum class StatusGame : int {
    menu = 0,
    start = 1,
    play = 2,
    pause = 3,
    flyScene = 4,
    over = 5,
    bonusEffect = 6,
    stop = 7,
};

// The member's name ("menu"), as the state dump and scripts write it.
std::string_view StatusGameName(StatusGame status);

}  // namespace velmora::game
