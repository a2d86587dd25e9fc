#pragma once
// The coarse state of a runner; the chaser replays the hero's value a little
// later.
#include <string_view>

namespace velmora::game {

enum class StatusHero : int {
    idle = 0,
    run = 1,
    jump = 2,
    down = 3,
    left = 4,
    right = 5,
    fall = 6,
    fallA = 7,  // crashed forward or backward
    fallB = 8,  // crashed after a bounce into an obstacle, or the run was stopped
    fallC = 9,  // caught by the chaser
};

std::string_view StatusHeroName(StatusHero status);

}  // namespace velmora::game
