/*
 * Checks the form of text byte by byte: UTF-8 encoding, decimal numbers and allowed ASCII sets.
 * The functions share no state, do not call one another and stop at the first byte that breaks a
 * rule. Empty text passes the three bool checks, but ParseDecimal refuses it.
 */
#include "protocol/text_checks.h"

namespace velmora::protocol {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop reads text[i + k]: a sequence cut off by the end of the text
        // is refused, not read past.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused; C3 A9
        // gives 0xE9 and passes.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t max) {
    // Eighteen digits reach at most 999999999999999999, which fits in int64, so value cannot
    // overflow before it is compared with max. Leading zeros count as digits.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

bool IsPrintableAscii(std::string_view text, std::string_view forbidden) {
    for (const char c : text) {
        // Bytes from 0x80 up fail whether char is signed (negative, below 0x21) or unsigned (above
        // 0x7E).
        if (c < 0x21 || c > 0x7E || forbidden.find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool IsAlphanumeric(std::string_view text) {
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

}  // namespace velmora::protocol
