#pragma once
// Which power-up a coin magnet rides on.
namespace velmora::game {

enum class TypeMagnet : int {
    magnet = 0,
    sneaker = 1,
    hoverboard = 2,
};

}  // namespace velmora::game
