/*
 * Turns board rows into reply text. Names and avatars pass through SanitizeRowField first, so the
 * only semicolons and line feeds in the reply are the separators FormatBoardReply writes itself.
 */
#include "protocol/board_row.h"

namespace velmora::protocol {

std::string SanitizeRowField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Reading past the end gives 0, so a sequence cut off at the end matches no case below and
        // its bytes are kept.
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (byte == ';') {
            out.push_back(',');
        } else if (byte < 0x20 || byte == 0x7F) {
            out.push_back(' ');
        } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            // C1 controls, NEL (U+0085) among them: readers that follow
            // Unicode break lines there.
            out.push_back(' ');
            // Skips the second byte, so the whole character becomes one blank.
            i += 1;
        } else if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
            // LINE SEPARATOR and PARAGRAPH SEPARATOR.
            out.push_back(' ');
            i += 2;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    return out;
}

std::string FormatBoardReply(const std::vector<BoardRow>& rows) {
    if (rows.empty()) return "null";
    std::string out;
    out.reserve(rows.size() * 48);
    for (const BoardRow& row : rows) {
        if (!out.empty()) out.push_back('\n');
        out += SanitizeRowField(row.name);
        out.push_back(';');
        // The avatar field is never left empty.
        out += row.avatar.empty() ? std::string("Null") : SanitizeRowField(row.avatar);
        out.push_back(';');
        out += std::to_string(row.score);
    }
    return out;
}

}  // namespace velmora::protocol
