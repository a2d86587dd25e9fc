#pragma once
// The authored look of one board of the leaderboard page: its template (a
// list whose "Content" stacks the rows, the first row "Item" in it), the row
// template, its tab area and loading panel.
#include <string>

#include "game/online/leaderboard_board.h"

namespace velmora::engine {
class SceneObject;
}

namespace velmora::content {

// The board's tab area and loading panel are made under `page`; labels use
// the fonts of languageIndex (names from other players fall back to the
// fonts after the language's own).
void BuildLeaderboardBoard(game::LeaderboardBoard& board, const std::string& name,
                           engine::SceneObject* page, int languageIndex);

}  // namespace velmora::content
