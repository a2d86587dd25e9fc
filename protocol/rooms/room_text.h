#pragma once
// Text checks shared by both ends of the room protocol.
#include <string_view>

namespace velmora::protocol::rooms {

// Well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view text);
// Valid UTF-8 without control characters: safe to show and to log.
bool IsCleanName(std::string_view text);

}  // namespace velmora::protocol::rooms
