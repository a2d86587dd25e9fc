#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::protocol {

// One line of a board reply: "name;avatar;score".
struct BoardRow {
    std::string name;
    std::string avatar;  // "Null" when the player has none
    std::int64_t score = 0;
};

// Makes stored text safe inside a row: ";" would split the row and control
// characters (line feeds above all) would split the reply, so they are
// replaced; everything else is kept as the player wrote it.
std::string SanitizeRowField(std::string_view text);

// The reply of a board script: rows joined by line feeds, or "null" when the
// board is empty, which is what the game reads as "no data".
std::string FormatBoardReply(const std::vector<BoardRow>& rows);

}  // namespace velmora::protocol
