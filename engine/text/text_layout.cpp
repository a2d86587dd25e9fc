/*
 * Turns styled text into positioned, coloured glyph quads, using FriBidi for direction and
 * HarfBuzz for shaping. LayOut parses the markup, splits at newlines and hands each paragraph to
 * ParagraphLayouter, which picks a font per character, finds levels, measures by shaping whole
 * runs, wraps, then shapes each line again to place it. Alignment comes last, when the box width
 * is known. The steps share the buffers of one Scratch. Layout puts a least-recently-used cache in
 * front, and both it and LayOut compare atlas generations to notice that glyph coordinates have
 * gone stale.
 */
#include "engine/text/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <list>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/text/font_fallbacks.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace velmora::engine {

namespace {

// A line may break on either side of these. The ranges take in Hangul and full-width forms; U+3000
// falls in the first and counts as a space as well.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct BufferDestroyer {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using ShapingBuffer = std::unique_ptr<hb_buffer_t, BufferDestroyer>;

// An odd level reads right to left. Positions count from the paragraph's start, not the line's,
// since shaping and colours are indexed that way.
struct Run {
    size_t begin, end;  // character range in the paragraph
    int level;
    Font* font;
};

// Shapes [begin, end) of the paragraph with its neighbours as context, so
// Arabic letters join across run and line edges correctly.
void Shape(hb_buffer_t* buf, std::u32string_view para, const Run& run, int pixelSize) {
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(para.data()),
                        static_cast<int>(para.size()), static_cast<unsigned>(run.begin),
                        static_cast<int>(run.end - run.begin));
    // Clearing the buffer also forgot the direction. It is set before the guess, which fills in
    // only what is still unset, here script and language.
    hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(run.font->ShaperAt(pixelSize), buf, nullptr, 0);
}

// Indices into the layout's glyphs, last exclusive; alignment shifts that stretch.
struct Line {
    size_t first, last;
    float width;
};

}  // namespace

// Every buffer one layout needs, kept from one layout to the next.
struct TextLayouter::Scratch {
    // One buffer serves every run, so glyph arrays taken from it last only until the next Shape.
    ShapingBuffer shaping{hb_buffer_create()};
    RichTextParser parser;
    StyledText styled;
    std::vector<Font*> fonts;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<float> advance;
    std::vector<Run> runs;
    std::vector<Line> lines;
};

namespace {

class ParagraphLayouter {
  public:
    using Scratch = TextLayouter::Scratch;
    ParagraphLayouter(const TextStyle& style, Scratch& scratch)
        : style_(style), scratch_(scratch), buf_(scratch.shaping.get()) {}

    void Add(std::u32string_view para, std::span<const glm::u8vec4> colors, TextLayout& out,
             float& y) {
        const size_t n = para.size();
        float lineHeight = LineHeight();
        // An empty paragraph still takes a line's height, but has no glyphs and so leaves no Line
        // to align.
        if (n == 0) {
            y += lineHeight;
            ++out.lines;
            return;
        }
        std::vector<Font*>& fonts = scratch_.fonts;
        fonts.resize(n);
        for (size_t i = 0; i < n; ++i) fonts[i] = Pick(para[i], i > 0 ? fonts[i - 1] : nullptr);
        std::vector<FriBidiLevel>& levels = scratch_.levels;
        levels.assign(n, 0);
        {
            scratch_.types.resize(n);
            scratch_.brackets.resize(n);
            const auto* text = reinterpret_cast<const FriBidiChar*>(para.data());
            fribidi_get_bidi_types(text, static_cast<FriBidiStrIndex>(n), scratch_.types.data());
            fribidi_get_bracket_types(text, static_cast<FriBidiStrIndex>(n), scratch_.types.data(),
                                      scratch_.brackets.data());
            // ON lets the first strongly directional character decide the paragraph's direction.
            // If the call fails, all of it is taken as left to right.
            FriBidiParType base = FRIBIDI_PAR_ON;
            if (!fribidi_get_par_embedding_levels_ex(
                    scratch_.types.data(), scratch_.brackets.data(),
                    static_cast<FriBidiStrIndex>(n), &base, levels.data()))
                std::fill(levels.begin(), levels.end(), 0);
        }
        // Advance of every character, from shaping whole runs.
        std::vector<float>& advance = scratch_.advance;
        advance.assign(n, 0.0f);
        Runs(0, n);
        for (const Run& run : scratch_.runs) {
            Shape(buf_, para, run, style_.pixelSize);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf_, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf_, &count);
            // A cluster is the paragraph index of the first character a glyph stands for: a
            // ligature of two puts its whole width on the first and leaves 0 on the second.
            // Advances are in 64ths, so 640 is 10 pixels.
            for (unsigned g = 0; g < count; ++g)
                advance[info[g].cluster] += pos[g].x_advance / 64.0f;
        }
        // Greedy wrapping at spaces, and between any two CJK characters.
        size_t lineStart = 0;
        while (lineStart < n) {
            size_t lineEnd = n;
            if (style_.maxWidth > 0) {
                float width = 0;
                size_t lastBreak = 0;  // exclusive end of the line at the last opportunity
                // With "ab cd" at 10 pixels a character and a maxWidth of 35, the space sets
                // lastBreak to 2, c brings the width to 40 and the line ends at 2; the next starts
                // at 3, past the space.
                for (size_t i = lineStart; i < n; ++i) {
                    if (i > lineStart && (IsSpace(para[i]) || IsCjk(para[i]) || IsCjk(para[i - 1])))
                        lastBreak = i;
                    width += advance[i];
                    // A space never ends a line by overflowing, since it is trimmed at the edge.
                    // Requiring i > lineStart gives each line at least one character, so the outer
                    // loop moves on even when maxWidth is below one glyph. A word with no break in
                    // it is cut at i.
                    if (width > style_.maxWidth && i > lineStart && !IsSpace(para[i])) {
                        lineEnd = lastBreak > lineStart ? lastBreak : i;
                        break;
                    }
                }
            }
            PlaceLine(para, colors, lineStart, lineEnd, out, y);
            y += lineHeight;
            ++out.lines;
            lineStart = lineEnd;
            while (lineStart < n && IsSpace(para[lineStart]))
                ++lineStart;  // spaces end at the break
        }
    }

    // Only the first font counts, so a fallback glyph does not change the distance between lines.
    float LineHeight() const {
        return style_.fonts.empty()
                   ? 0
                   : style_.fonts[0]->LineHeight(style_.pixelSize) * style_.lineSpacing;
    }

  private:
    // Spaces and the zero-width joiners stay with the font before them, so they do not split a
    // run. LayOut has already made sure that the list is not empty.
    Font* Pick(char32_t c, Font* previous) const {
        if ((IsSpace(c) || c == 0x200C || c == 0x200D) && previous) return previous;
        for (auto& f : style_.fonts)
            if (f->HasGlyph(c)) return f.get();
        // Asked last, because the call itself may start loading a font; one that comes in at once
        // restarts the atlas in mid-layout, which LayOut notices at its end.
        if (Font* fallback = FontFallbacks::Find(c)) return fallback;
        return previous ? previous
                        : style_.fonts.front().get();  // drawn as the primary's missing glyph
    }

    // Runs of one level and one font in [begin, end), into the scratch.
    void Runs(size_t begin, size_t end) {
        std::vector<Run>& runs = scratch_.runs;
        runs.clear();
        for (size_t i = begin; i < end; ++i) {
            if (runs.empty() || runs.back().level != scratch_.levels[i] ||
                runs.back().font != scratch_.fonts[i])
                runs.push_back({i, i + 1, scratch_.levels[i], scratch_.fonts[i]});
            else
                runs.back().end = i + 1;
        }
    }

    void PlaceLine(std::u32string_view para, std::span<const glm::u8vec4> colors, size_t begin,
                   size_t end, TextLayout& out, float y) {
        while (end > begin && IsSpace(para[end - 1])) --end;  // trailing spaces take no room
        // Replaces the paragraph's runs, as wrapping is done with them and used only the advances.
        // A run that crosses the line's edge is cut to fit.
        Runs(begin, end);
        std::vector<Run>& runs = scratch_.runs;
        // Reorder runs for display (rule L2 of the bidirectional algorithm).
        int maxLevel = 0, minOdd = 255;
        for (auto& r : runs) {
            maxLevel = std::max(maxLevel, r.level);
            if (r.level & 1) minOdd = std::min(minOdd, r.level);
        }
        // For runs A B C D with levels 0 1 2 1, level 2 turns only C and level 1 turns B C D into
        // D C B, giving A D C B. Glyphs within a run already come from HarfBuzz in display order.
        // With no odd level minOdd stays 255 and nothing moves.
        for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl)
            for (size_t i = 0; i < runs.size();) {
                if (runs[i].level < lvl) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && runs[j].level >= lvl) ++j;
                std::reverse(runs.begin() + static_cast<long>(i),
                             runs.begin() + static_cast<long>(j));
                i = j;
            }
        size_t first = out.glyphs.size();
        float pen = 0;
        float baseline =
            y + (style_.fonts.empty() ? 0 : style_.fonts[0]->Ascender(style_.pixelSize));
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        for (const Run& run : runs) {
            Shape(buf_, para, run, style_.pixelSize);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf_, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf_, &count);
            for (unsigned g = 0; g < count; ++g) {
                // The reference is used up before the next Get, which might restart the atlas and
                // drop it.
                const AtlasGlyph& ag = atlas.Get(*run.font, info[g].codepoint, style_.pixelSize);
                // A space has no bitmap: it makes no quad but still moves the pen.
                if (ag.size.x > 0) {
                    // HarfBuzz offsets point up and the layout's y points down, hence the minus.
                    glm::vec2 origin{pen + pos[g].x_offset / 64.0f,
                                     baseline - pos[g].y_offset / 64.0f};
                    out.glyphs.push_back({origin + ag.bearing, ag.size, ag.uvMin, ag.uvMax,
                                          colors[info[g].cluster]});
                }
                pen += pos[g].x_advance / 64.0f;
            }
        }
        out.size.x = std::max(out.size.x, pen);
        scratch_.lines.push_back({first, out.glyphs.size(), pen});
    }

    const TextStyle& style_;
    Scratch& scratch_;
    hb_buffer_t* buf_;
};

// Whatever can change a layout has to be here, colour too, as it is stored in each glyph. A new
// style field that matters goes here, into both comparisons and into the key that Layout builds.
struct CacheKey {
    std::string text;
    std::vector<const Font*> fonts;
    int size;
    uint32_t color;
    int align;
    float maxWidth, lineSpacing;
    bool rich;
};
// A lookup's view of a key: the caller's text and fonts, copied only when
// a new entry is stored.
struct CacheProbe {
    std::string_view text;
    const TextStyle& style;
};
uint32_t PackedColor(glm::u8vec4 c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}
// Keys and probes hash through this one function, since equal ones have to give the same value.
// &**f yields the font's address from a FontPtr and from a raw pointer alike. lineSpacing is left
// out, so only the comparison tells keys apart that differ in nothing else.
size_t HashOf(std::string_view text, auto fontBegin, auto fontEnd, int size, uint32_t color,
              int align, float maxWidth, bool rich) {
    size_t h = std::hash<std::string_view>()(text);
    for (auto f = fontBegin; f != fontEnd; ++f) h = h * 31 + std::hash<const void*>()(&**f);
    return h ^ (size_t(size) << 20) ^ color ^ (size_t(align) << 8) ^ std::hash<float>()(maxWidth) ^
           (rich ? 0x9e3779b9u : 0);
}
// is_transparent here and in the comparison lets find take a probe without building a key.
struct CacheKeyHash {
    using is_transparent = void;
    size_t operator()(const CacheKey& k) const {
        return HashOf(k.text, k.fonts.begin(), k.fonts.end(), k.size, k.color, k.align, k.maxWidth,
                      k.rich);
    }
    size_t operator()(const CacheProbe& p) const {
        const TextStyle& s = p.style;
        return HashOf(p.text, s.fonts.begin(), s.fonts.end(), s.pixelSize, PackedColor(s.color),
                      int(s.align), s.maxWidth, s.richText);
    }
};
struct CacheKeyEqual {
    using is_transparent = void;
    bool operator()(const CacheKey& a, const CacheKey& b) const {
        return a.text == b.text && a.fonts == b.fonts && a.size == b.size && a.color == b.color &&
               a.align == b.align && a.maxWidth == b.maxWidth && a.lineSpacing == b.lineSpacing &&
               a.rich == b.rich;
    }
    bool operator()(const CacheProbe& p, const CacheKey& k) const {
        const TextStyle& s = p.style;
        return p.text == k.text &&
               std::equal(s.fonts.begin(), s.fonts.end(), k.fonts.begin(), k.fonts.end(),
                          [](const FontPtr& a, const Font* b) { return a.get() == b; }) &&
               s.pixelSize == k.size && PackedColor(s.color) == k.color &&
               int(s.align) == k.align && s.maxWidth == k.maxWidth &&
               s.lineSpacing == k.lineSpacing && s.richText == k.rich;
    }
    bool operator()(const CacheKey& k, const CacheProbe& p) const { return (*this)(p, k); }
};
// List and map hold the same keys, and each map entry keeps the iterator of its list node, so the
// two have to change together.
struct Cache {
    std::list<CacheKey> order;  // most recent first
    std::unordered_map<CacheKey,
                       std::pair<std::shared_ptr<const TextLayout>, std::list<CacheKey>::iterator>,
                       CacheKeyHash, CacheKeyEqual>
        entries;
    static constexpr size_t kLimit = 1024;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

// Defaulted here, where Scratch is complete, because unique_ptr needs the full type to delete it.
TextLayouter::TextLayouter() = default;
TextLayouter::~TextLayouter() = default;

TextLayouter& TextLayouter::ForThisThread() {
    thread_local TextLayouter layouter;
    return layouter;
}

void TextLayouter::LayOut(std::string_view utf8, const TextStyle& style, TextLayout& out) {
    if (!scratch_) scratch_ = std::make_unique<Scratch>();
    Scratch& scratch = *scratch_;
    // Room for a short text at once, so a number that gains digits later
    // (a score) finds it there.
    constexpr size_t kShortText = 32;
    if (out.glyphs.capacity() < kShortText) out.glyphs.reserve(kShortText);
    // The atlas may start over while the text is laid out: then lay it out
    // again against the new atlas.
    do {
        out.glyphs.clear();
        out.size = glm::vec2(0);
        out.lines = 0;
        // Read before the first glyph is fetched, so a restart from here on makes the final
        // comparison fail and the loop run again.
        out.atlasGeneration = GlyphAtlas::Shared().generation();
        scratch.lines.clear();
        if (style.fonts.empty() || !style.fonts[0]) return;
        scratch.parser.Parse(utf8, style.color, style.richText, scratch.styled);
        const std::u32string& text = scratch.styled.text;
        const std::span<const glm::u8vec4> colors(scratch.styled.colors);
        ParagraphLayouter layouter(style, scratch);
        float y = 0;
        size_t start = 0;
        // The <= makes an empty text one blank line, and gives a text that ends in a newline a
        // blank last line.
        while (start <= text.size()) {
            size_t nl = text.find(U'\n', start);
            if (nl == std::u32string::npos) nl = text.size();
            layouter.Add(std::u32string_view(text).substr(start, nl - start),
                         colors.subspan(start, nl - start), out, y);
            start = nl + 1;
        }
        out.size.y = y;
        // In a box of 200, a line of 80 shifts by 60 when centred and by 120 when right-aligned.
        // Without maxWidth the box is the widest line.
        float box = style.maxWidth > 0 ? style.maxWidth : out.size.x;
        if (style.maxWidth > 0) out.size.x = style.maxWidth;
        for (const Line& line : scratch.lines) {
            float shift = style.align == TextAlign::Left     ? 0
                          : style.align == TextAlign::Center ? (box - line.width) / 2
                                                             : box - line.width;
            for (size_t i = line.first; i < line.last; ++i) out.glyphs[i].position.x += shift;
        }
    } while (out.atlasGeneration != GlyphAtlas::Shared().generation());
}

std::shared_ptr<const TextLayout> TextLayouter::LayoutUncached(std::string_view utf8,
                                                               const TextStyle& style) {
    auto out = std::make_shared<TextLayout>();
    ForThisThread().LayOut(utf8, style, *out);
    return out;
}

std::shared_ptr<const TextLayout> TextLayouter::Layout(std::string_view utf8,
                                                       const TextStyle& style) {
    Cache& c = TheCache();
    if (auto it = c.entries.find(CacheProbe{utf8, style}); it != c.entries.end()) {
        if (it->second.first->atlasGeneration == GlyphAtlas::Shared().generation()) {
            // splice relinks the node without copying it, so the iterator stored in the entry
            // stays valid.
            c.order.splice(c.order.begin(), c.order, it->second.second);
            return it->second.first;
        }
        // The list node goes first, as its iterator is kept in the entry erased next.
        c.order.erase(it->second.second);
        c.entries.erase(it);
    }
    auto layout = LayoutUncached(utf8, style);
    CacheKey key{std::string(utf8), {},
                 style.pixelSize,   PackedColor(style.color),
                 int(style.align),  style.maxWidth,
                 style.lineSpacing, style.richText};
    for (auto& f : style.fonts) key.fonts.push_back(f.get());
    c.order.push_front(key);
    c.entries.emplace(std::move(key), std::make_pair(layout, c.order.begin()));
    // The new entry is at the front, so the one dropped is the least recently used. The map is
    // erased first because the key it is found by lives in the list node. A caller still holding
    // the dropped layout keeps it alive.
    if (c.entries.size() > Cache::kLimit) {
        c.entries.erase(c.order.back());
        c.order.pop_back();
    }
    return layout;
}

void TextLayouter::ClearCache() {
    TheCache().entries.clear();
    TheCache().order.clear();
}

}  // namespace velmora::engine
