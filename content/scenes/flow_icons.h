#pragma once
// Icons of the run-flow pages, painted by our own code into small textures
// (white on transparent, so the image colour tints them).
#include "engine/render/sprite.h"

namespace velmora::content::flow {

enum class Icon {
    none,
    pause,
    play,
    home,
    gear,
    key,
    padlock,  // a control not yet usable; a key is a price in this game
    coin,
    board,
    star,
    person,
    cart,
    globe,
    flag,
    close,
    bolt,
    disc,
    arrow  // points left: the tutorial turns it for the other swipes
};

engine::SpritePtr IconSprite(Icon icon);

}  // namespace velmora::content::flow
