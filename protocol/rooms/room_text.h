#pragma once
// Text checks shared by both ends of the room protocol.
#include <string_view>

#include "protocol/text_checks.h"

namespace velmora::protocol::rooms {

// Well-formed UTF-8 (no overlongs, no surrogates): the protocol's own check.
using protocol::IsValidUtf8;
// Valid UTF-8 without control characters: safe to show and to log.
bool IsCleanName(std::string_view text);

}  // namespace velmora::protocol::rooms
