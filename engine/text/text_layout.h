#pragma once
// Lays a text out into positioned glyphs: colour tags, line breaks,
// wrapping in a width, bidirectional reordering (Arabic right to left and
// joined), per-character font fallback, shaping. Results are cached.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/font.h"

namespace velmora::engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::vector<FontPtr> fonts;  // the first that has a character draws it
    int pixelSize = 20;
    glm::u8vec4 color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;      // > 0: wrap lines to this width
    float lineSpacing = 1;   // times the font's line height
    bool richText = true;    // false for names typed by players
};

struct LaidGlyph {
    glm::vec2 position;  // top-left, pixels from the layout's top-left
    glm::vec2 size;
    glm::vec2 uvMin, uvMax;
    glm::u8vec4 color;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    glm::vec2 size{0};  // width of the widest line (or maxWidth), total height
    int lines = 0;
    uint64_t atlasGeneration = 0;
};

class TextLayouter {
public:
    // Cached by text and style; the atlas is GlyphAtlas::Shared().
    static std::shared_ptr<const TextLayout> Layout(const std::string& utf8, const TextStyle& style);
    // Bypasses the cache (benchmarks of the cold path).
    static std::shared_ptr<const TextLayout> LayoutUncached(const std::string& utf8, const TextStyle& style);
    static void ClearCache();
};

}  // namespace velmora::engine
