/*
 * Fills the resource lists of missions, challenge letters and reward icons from block patterns
 * written as text. For missions one pattern feeds both the picture and the 3D model, while a
 * letter gets its text and a model. Blocks turns a pattern into boxes, and Model wraps that in an
 * object template that builds them when an object is made. Other code finds entries by position,
 * so the order in which the lists are filled matters.
 */
#include "content/scenes/goal_catalogue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/block_picture.h"
#include "content/scenes/goods_pictures.h"
#include "content/track/piece_look.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/list_resources_game.h"

namespace velmora::content {
namespace {

// A block pattern: rows from the top, '#' a block.
struct Pattern {
    // The name is used for the template and, after "goal:", for the model's key, as in
    // "goal:Star". Two patterns with the same name would get the same key.
    std::string name;
    // The rows point to string literals, which live as long as the program, so copying a pattern
    // copies pointers and leaves the text where it is. All rows of a pattern need the same length,
    // since the width is taken from the first.
    std::vector<const char*> rows;
    look::Rgb color;
};

// The mission items, in the order of the records' item index.
const std::vector<Pattern>& MissionItems() {
    // The list is built on the first call and kept, so the returned reference stays valid. New
    // items belong at the end, because inserting one would shift the index of those after it.
    static const std::vector<Pattern> items = {
        {"Star",
         {"...#...", "...#...", "#######", ".#####.", "..###..", ".##.##.", "##...##"},
         {255, 205, 40, 255}},
        {"Gem", {".#####.", "#######", ".#####.", "..###..", "...#..."}, {70, 220, 255, 255}},
        {"Heart",
         {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."},
         {240, 60, 90, 255}},
        {"Bolt",
         {"...###.", "..###..", ".###...", "######.", "...##..", "..##...", ".##...."},
         {255, 150, 30, 255}},
    };
    return items;
}

// Capital letters, five blocks wide and seven high.
constexpr const char* kLetters[26][7] = {
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
};
constexpr look::Rgb kLetterColor{250, 215, 60, 255};

// The pattern's blocks, each row's runs merged into one box, centred on the
// origin and facing the runner (-z).
std::vector<look::Part> Blocks(const Pattern& pattern, float block) {
    std::vector<look::Part> parts;
    const float rows = static_cast<float>(pattern.rows.size());
    // The pattern must have at least one row, as front() is undefined on an empty vector.
    const float columns = static_cast<float>(std::string(pattern.rows.front()).size());
    for (size_t r = 0; r < pattern.rows.size(); ++r) {
        const std::string row = pattern.rows[r];
        for (size_t c = 0; c < row.size();) {
            if (row[c] != '#') {
                ++c;
                continue;
            }
            // `end` stops one past the last block of the run. In ".##.##." the runs are columns 1
            // to 3 and 4 to 6, end excluded, which gives two boxes in place of four.
            size_t end = c;
            while (end < row.size() && row[end] == '#') ++end;
            const float width = static_cast<float>(end - c) * block;
            // The left edge of the run is measured from the middle of the pattern, then half the
            // width leads to the box's centre. For the run at column 1 of a 7-wide row with block
            // 0.2: (1 - 3.5) * 0.2 + 0.2 = -0.3; its twin at column 4 lands on 0.3.
            const float x = (static_cast<float>(c) - columns / 2) * block + width / 2;
            // Rows count downwards while y grows upwards, hence the subtraction; the 0.5 moves
            // from the row's edge to its middle. With 7 rows of 0.2 the top row is at 0.6 and the
            // bottom one at -0.6.
            const float y = (rows / 2 - static_cast<float>(r) - 0.5f) * block;
            parts.push_back(look::Box({width, block, block * 1.4f}, {x, y, 0}, pattern.color));
            // The scan goes on after the run, otherwise its remaining blocks would be made into
            // further, overlapping boxes.
            c = end;
        }
    }
    return parts;
}

engine::ObjectTemplate Model(const Pattern& pattern, float block) {
    const std::string key = "goal:" + pattern.name;
    // Pattern, size and key are captured by value because the builder can run long after this
    // call, when a letter's pattern, a local of the loop in FillGoalCatalogues, is gone.
    return engine::ObjectTemplate(pattern.name, [pattern, block, key](engine::SceneObject& root) {
        look::AddModel(root, key, Blocks(pattern, block));
    });
}

}  // namespace

void FillGoalCatalogues(game::ListResourcesGame& resources) {
    // Entries are appended and the lists are not cleared first, so a second call on the same
    // resources would double them.
    for (const Pattern& item : MissionItems())
        resources.listMissions.push_back({BlockPicture(item.rows, item.color), Model(item, 0.2f)});
    for (int i = 0; i < 26; ++i) {
        // The table row and the character come from the same index: 2 gives 'C' and kLetters[2].
        // The list therefore runs from A at 0 to Z at 25.
        const std::string letter(1, static_cast<char>('A' + i));
        Pattern pattern{"Letter" + letter, {}, kLetterColor};
        // Copies the seven row pointers out of the table. At 0.22 per block a letter model is 1.1
        // wide and 1.54 high.
        pattern.rows.assign(std::begin(kLetters[i]), std::end(kLetters[i]));
        resources.listChallenge.push_back({letter, Model(pattern, 0.22f)});
    }
    // The reward kinds: coins, keys, hoverboards, head starts, score boosters.
    for (Good kind :
         {Good::coins, Good::keys, Good::hoverboards, Good::headStart, Good::scoreBooster})
        resources.listIconBonus.push_back(GoodPicture(kind));
}

}  // namespace velmora::content
