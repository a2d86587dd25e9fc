#pragma once
// What a contact with the hero means, by where it touched.
namespace velmora::game {

enum class TypeCollider : int {
    top = 0,  // never produced: a contact from above is judged by the others
    bottom = 1,
    right = 2,
    left = 3,
    front = 4,
    slower = 5,
};

}  // namespace velmora::game
