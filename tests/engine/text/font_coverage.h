#pragma once
// For tests that check a label can show its text: the first letter that no
// font of a chain has a glyph for (spaces and line breaks need none).
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace velmora::engine::testing {

// 0 when every letter is drawn.
inline char32_t FirstUndrawnLetter(const std::vector<FontPtr>& fonts, std::string_view text) {
    for (char32_t letter : DecodeUtf8(text)) {
        if (letter == U' ' || letter == U'\n') continue;
        bool drawn = false;
        for (const FontPtr& font : fonts) drawn = drawn || (font && font->HasGlyph(letter));
        if (!drawn) return letter;
    }
    return 0;
}

}  // namespace velmora::engine::testing
