#include "protocol/board_row.h"

namespace velmora::protocol {

std::string SanitizeRowField(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';') {
            c = ',';
        } else if (byte < 0x20 || byte == 0x7F) {
            c = ' ';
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
        out += row.avatar.empty() ? std::string("Null") : SanitizeRowField(row.avatar);
        out.push_back(';');
        out += std::to_string(row.score);
    }
    return out;
}

}  // namespace velmora::protocol
