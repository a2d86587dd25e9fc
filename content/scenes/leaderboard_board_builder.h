#pragma once
// The authored look of the boards of the leaderboard page: a board template
// (a scrolled list whose "Content" stacks the rows, the first row "Item" in
// it), the row template ("Avatar", "Name", "Score", "Index"), and a board's
// tab area with its title and loading panel.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/object_template.h"
#include "game/online/leaderboard_board.h"

namespace velmora::engine {
class SceneObject;
class Label;
}  // namespace velmora::engine

namespace velmora::content {

// The language whose fonts the labels take: kCurrentLanguage picks the
// player's language when each copy is made.
inline constexpr int kCurrentLanguage = -1;

// A board list filling its parent but the top `headroom` units.
engine::ObjectTemplate BoardListTemplate(const std::string& name, int languageIndex,
                                         float headroom = 0);
engine::ObjectTemplate BoardRowTemplate(int languageIndex);
// A row as the board templates make it, on an existing object.
void BuildBoardRow(engine::SceneObject& row, int languageIndex);

struct BoardArea {
    engine::Label* title = nullptr;    // the board's name above the list (may stay unset)
    engine::Label* loading = nullptr;  // the animated loading text
};

// The board's templates, and its tab area of `size` at `offset` from the
// centre of `page` with the loading panel inside it.
BoardArea BuildLeaderboardBoard(game::LeaderboardBoard& board, const std::string& name,
                                engine::SceneObject* page, int languageIndex,
                                glm::vec2 offset = {0, -60}, glm::vec2 size = {440, 560},
                                float headroom = 0);

}  // namespace velmora::content
