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

// Makes stored text safe inside a row: ";" would split the row, and
// anything a reader may take for a line break would split the reply: the
// ASCII and C1 controls (line feeds and NEL, U+0085, above all) and the
// Unicode line and paragraph separators (U+2028, U+2029) become blanks.
// Everything else is kept as the player wrote it.
std::string SanitizeRowField(std::string_view text);

// The reply of a board script: rows joined by line feeds, or "null" when the
// board is empty, which is what the game reads as "no data".
std::string FormatBoardReply(const std::vector<BoardRow>& rows);

}  // namespace velmora::protocol
