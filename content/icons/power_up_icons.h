#pragma once
// The power-ups' pictures in their own colours (drawn on an untinted
// image): the timer panels of a run, the buy buttons, and the face shown
// for a rival, or the player, who has no picture of their own.
#include <vector>

#include "engine/render/sprite.h"

namespace velmora::content::icons {

enum class PowerUp {
    hoverboard,
    sneaker,
    magnet,
    jetpack,
    multiplier,
    hoverbike,
    headStart,
    scoreBooster,
};

engine::SpritePtr PowerUpSprite(PowerUp item);
// The timer panels' pictures in the resource list's order: hoverboard,
// sneaker, magnet, jetpack, score multiplier, hoverbike.
std::vector<engine::SpritePtr> TimerPanelSprites();
// A head and shoulders on a disc.
engine::SpritePtr AvatarStandIn();

}  // namespace velmora::content::icons
