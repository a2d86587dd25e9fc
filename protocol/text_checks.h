#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::protocol {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// A plain decimal made of 1 to 18 digits, no sign, no blanks, at most max.
std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t max);

// Printable ASCII only (0x21..0x7E), none of the characters in `forbidden`.
bool IsPrintableAscii(std::string_view text, std::string_view forbidden = {});

bool IsAlphanumeric(std::string_view text);

}  // namespace velmora::protocol
