/*
 * Turns a kind of good into a sprite: PatternOf supplies the text rows and the colour, and
 * BlockPicture draws them. No state is kept here, so each request looks the pattern up again.
 */
#include "content/scenes/goods_pictures.h"

#include <vector>

#include "content/scenes/block_picture.h"

namespace velmora::content {
namespace {

// Rows run from the top, with '#' for a block, and within one pattern they have equal length.
// Sizes differ between goods, from 5 by 5 for the coins to 7 by 3 for the keys.
struct Pattern {
    std::vector<const char*> rows;
    glm::u8vec4 color;
};

Pattern PatternOf(Good good) {
    // Each enumerator returns from its own case and there is no default, so a compiler that checks
    // switches can point out a good added without a picture.
    switch (good) {
        case Good::coins:
            return {{".###.", "#####", "##.##", "#####", ".###."}, {255, 205, 40, 255}};
        case Good::keys:
            return {{".##....", "#..####", ".##.#.#"}, {80, 200, 255, 255}};
        case Good::hoverboards:
            return {{".#####.", "#######", ".#...#."}, {250, 90, 200, 255}};
        case Good::mysteryBox:
            return {{"#####", "#.#.#", "#####", "#.#.#", "#####"}, {170, 100, 255, 255}};
        case Good::headStart:
            return {{"..#..", ".###.", ".###.", ".###.", "#####", ".#.#."}, {255, 120, 40, 255}};
        case Good::scoreBooster:
            return {{"#.#.###", ".#....#", "#.#.###", "....#..", "....###"}, {120, 230, 90, 255}};
        case Good::jetpack:
            return {{"##.##", "##.##", "##.##", "#####", ".#.#."}, {255, 150, 30, 255}};
        case Good::sneaker:
            return {{"###....", "#####..", "#######"}, {60, 220, 120, 255}};
        case Good::magnet:
            return {{"##.##", "##.##", "##.##", "#####", ".###."}, {230, 40, 60, 255}};
        case Good::multiplier:
            // The rows equal those of the score booster; the colour alone tells the two apart.
            return {{"#.#.###", ".#....#", "#.#.###", "....#..", "....###"}, {255, 230, 60, 255}};
        case Good::hoverbike:
            return {{"..###..", "#######", "#.#.#.#", ".#...#."}, {40, 200, 220, 255}};
    }
    // Reached for a value outside the enumerators: a single white block, so the caller still gets
    // a drawable pattern.
    return {{"#"}, {255, 255, 255, 255}};
}

}  // namespace

engine::SpritePtr GoodPicture(Good good) {
    const Pattern pattern = PatternOf(good);
    return BlockPicture(pattern.rows, pattern.color);
}

}  // namespace velmora::content
