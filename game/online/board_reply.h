#pragma once
// A board reply cut into rows: "name;avatar;score" lines separated by line
// feeds, "null" or nothing for an empty board. The reply comes from outside,
// so every row is bounded and its name made fit to show as plain text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::game {

struct BoardEntry {
    int rank = 0;        // 1-based; an empty line still takes up a rank
    std::string name;    // plain text: valid UTF-8, no control characters
    std::string avatar;  // "Null" when the row has no picture
    std::string score;   // shown as it came
};

class BoardReply {
  public:
    // We ask for 30 rows and the server sends at most 100; more than this is
    // a faulty or hostile reply and the rest is dropped unread.
    static constexpr std::size_t kMaxRows = 100;
    // Longer names are cut (in code points) so one row cannot fill a page.
    static constexpr std::size_t kMaxNameCodePoints = 64;

    // "null" or the empty text.
    static bool IsNoData(std::string_view text);
    // Rows with fewer than three fields are skipped; with requireIntegerScore
    // (the rival loader) so are rows whose score is not a decimal integer.
    static std::vector<BoardEntry> Parse(std::string_view text, bool requireIntegerScore);
    // Invalid UTF-8 and control characters become blanks, cut to the limit.
    static std::string PlainName(std::string_view text);
    // An optional "-" and 1 to 18 digits.
    static bool IsIntegerScore(std::string_view text);
};

}  // namespace velmora::game
