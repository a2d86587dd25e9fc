#pragma once
// The pictures of what the game sells and pays: one block pattern per good,
// shared by the shop's rows, the mystery box's prizes and the goals' reward
// icons, so a prize looks like the good it is.
#include "engine/render/sprite.h"

namespace velmora::content {

enum class Good {
    coins,
    keys,
    hoverboards,
    mysteryBox,
    headStart,
    scoreBooster,
    jetpack,
    sneaker,
    magnet,
    multiplier,
    hoverbike,
};

engine::SpritePtr GoodPicture(Good good);

}  // namespace velmora::content
