#pragma once
// The power-up models a runner wears (sneakers left and right, the magnet,
// the jetpack, the hoverbike), each with where it sits on every body of the
// character catalogue: Modules::SetModelUseItem mounts them by body code.
// Models are in the rig's units; the bones carry the figure's scale.
#include "game/state/modules_records.h"

namespace velmora::content {

game::ItemAddHero WornShoe(bool left);
game::ItemAddHero WornMagnet();
game::ItemAddHero WornJetpack();
game::ItemAddHero WornHoverbike();

// Fills Modules::itemShoeLeft, itemShoeRight, itemMagnet, itemRocket and
// itemCable.
void SetUpWornItems();

}  // namespace velmora::content
