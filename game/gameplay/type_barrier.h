#pragma once
// How a contact with an obstacle is judged, and which crash a fatal one plays.
namespace velmora::game {

enum class TypeBarrier : int {
    normal = 0,      // classed by the contact geometry
    alwaysFall = 1,  // every contact is head-on (a wall: side)
    neverFall = 2,   // can be stood on
    slowSpeed = 3,   // only makes the hero stumble
};

enum class TypeFalling : int {
    front = 0,
    back = 1,
    backScene = 2,
    policeCatch = 3,
};

}  // namespace velmora::game
