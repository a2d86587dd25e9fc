/*
 * Screens names for control characters, then for well-formed UTF-8.
 */
#include "protocol/rooms/room_text.h"

#include <cstdint>

#include "protocol/text_checks.h"

namespace velmora::protocol::rooms {

bool IsCleanName(std::string_view text) {
    for (char c : text) {
        // Where char is signed, bytes of non-ASCII letters are negative and would count as below
        // 0x20.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return protocol::IsValidUtf8(text);
}

}  // namespace velmora::protocol::rooms
