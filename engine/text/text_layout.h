#pragma once
// Lays a text out into positioned glyphs: colour tags, line breaks,
// wrapping in a width, bidirectional reordering (Arabic right to left and
// joined), per-character font fallback, shaping. Results are cached.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace velmora::engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::vector<FontPtr> fonts;  // the first that has a character draws it
    int pixelSize = 20;
    glm::u8vec4 color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;     // > 0: wrap lines to this width
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;   // false for names typed by players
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

// Lays out into a TextLayout the caller keeps, with working buffers this
// object keeps: a text laid out again every frame (a score) allocates
// nothing once both have grown to its length.
class TextLayouter {
  public:
    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    // One per thread, shared by every label drawn on it: its buffers warm
    // up once, not once per label.
    static TextLayouter& ForThisThread();

    // The atlas is GlyphAtlas::Shared().
    void LayOut(std::string_view utf8, const TextStyle& style, TextLayout& out);

    // Cached by text and style, for texts laid out once and shown often.
    static std::shared_ptr<const TextLayout> Layout(std::string_view utf8, const TextStyle& style);
    // Bypasses the cache (benchmarks of the cold path).
    static std::shared_ptr<const TextLayout> LayoutUncached(std::string_view utf8,
                                                            const TextStyle& style);
    static void ClearCache();

    struct Scratch;  // the working buffers, defined with the layout code

  private:
    std::unique_ptr<Scratch> scratch_;  // made at the first layout
};

}  // namespace velmora::engine
