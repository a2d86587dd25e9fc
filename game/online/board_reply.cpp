/*
 * Turns the text of a board reply into a bounded list of rows. Parse walks the lines, SplitFields
 * cuts each one at its semicolons, and PlainName cleans the name and score before a row is stored.
 * The avatar field is copied as it came.
 */
#include "game/online/board_reply.h"

#include "engine/text/utf8.h"

namespace velmora::game {
namespace {

std::vector<std::string_view> SplitFields(std::string_view row) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = row.find(';', start);
        // The row "a;b;c;d" gives a, b and c. The views point into the reply text, which must
        // outlive them.
        fields.push_back(row.substr(start, end == std::string_view::npos ? row.npos : end - start));
        // Fields after the third are ignored, so they are not even cut.
        if (end == std::string_view::npos || fields.size() == 3) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace

bool BoardReply::IsNoData(std::string_view text) { return text.empty() || text == "null"; }

bool BoardReply::IsIntegerScore(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    // Eighteen digits always fit a signed 64-bit integer, so an accepted score cannot overflow
    // one.
    if (text.empty() || text.size() > 18) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string BoardReply::PlainName(std::string_view text) {
    std::u32string points = engine::DecodeUtf8(text);
    // Cutting decoded code points, not bytes, never splits a multi-byte character.
    if (points.size() > kMaxNameCodePoints) points.resize(kMaxNameCodePoints);
    for (char32_t& c : points) {
        // Covers the C0 and C1 controls, DEL and the Unicode line and paragraph separators, which
        // could break a one-line label.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
        if (control || c == 0xFFFD) c = U' ';
    }
    return engine::EncodeUtf8(points);
}

std::vector<BoardEntry> BoardReply::Parse(std::string_view text, bool requireIntegerScore) {
    std::vector<BoardEntry> rows;
    if (IsNoData(text)) return rows;
    int i = 0;
    size_t start = 0;
    // A start equal to the size is allowed: after a final line feed it gives one empty piece, and
    // the loop then ends.
    while (start <= text.size() && rows.size() < kMaxRows) {
        const size_t end = text.find('\n', start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!piece.empty()) {
            const std::vector<std::string_view> fields = SplitFields(piece);
            const bool complete = fields.size() >= 3;
            if (complete && (!requireIntegerScore || IsIntegerScore(fields[2]))) {
                rows.push_back(
                    {i + 1, PlainName(fields[0]), std::string(fields[1]), PlainName(fields[2])});
            }
        }
        // Skipped rows use up a rank as well: if the first line has only two fields, the second is
        // still rank 2.
        ++i;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return rows;
}

}  // namespace velmora::game
