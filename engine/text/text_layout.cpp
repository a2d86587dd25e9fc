#include "engine/text/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"

namespace velmora::engine {

namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct BufferDestroyer {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using ShapingBuffer = std::unique_ptr<hb_buffer_t, BufferDestroyer>;

struct Run {
    size_t begin, end;  // character range in the paragraph
    int level;
    Font* font;
};

// Shapes [begin, end) of the paragraph with its neighbours as context, so
// Arabic letters join across run and line edges correctly.
void Shape(hb_buffer_t* buf, const std::u32string& para, const Run& run, int pixelSize) {
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(para.data()), static_cast<int>(para.size()),
                        static_cast<unsigned>(run.begin), static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(run.font->ShaperAt(pixelSize), buf, nullptr, 0);
}

class ParagraphLayouter {
public:
    ParagraphLayouter(const TextStyle& style, hb_buffer_t* buf) : style_(style), buf_(buf) {}

    void Add(const std::u32string& para, const std::vector<glm::u8vec4>& colors, TextLayout& out, float& y) {
        const size_t n = para.size();
        float lineHeight = LineHeight();
        if (n == 0) {
            y += lineHeight;
            ++out.lines;
            return;
        }
        std::vector<Font*> fonts(n);
        for (size_t i = 0; i < n; ++i) fonts[i] = Pick(para[i], i > 0 ? fonts[i - 1] : nullptr);
        std::vector<FriBidiLevel> levels(n, 0);
        {
            std::vector<FriBidiCharType> types(n);
            std::vector<FriBidiBracketType> brackets(n);
            const auto* text = reinterpret_cast<const FriBidiChar*>(para.data());
            fribidi_get_bidi_types(text, static_cast<FriBidiStrIndex>(n), types.data());
            fribidi_get_bracket_types(text, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
            FriBidiParType base = FRIBIDI_PAR_ON;
            if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                                     &base, levels.data()))
                std::fill(levels.begin(), levels.end(), 0);
        }
        // Advance of every character, from shaping whole runs.
        std::vector<float> advance(n, 0.0f);
        for (const Run& run : Runs(para, fonts, levels, 0, n)) {
            Shape(buf_, para, run, style_.pixelSize);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf_, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf_, &count);
            for (unsigned g = 0; g < count; ++g) advance[info[g].cluster] += pos[g].x_advance / 64.0f;
        }
        // Greedy wrapping at spaces, and between any two CJK characters.
        size_t lineStart = 0;
        while (lineStart < n) {
            size_t lineEnd = n;
            if (style_.maxWidth > 0) {
                float width = 0;
                size_t lastBreak = 0;  // exclusive end of the line at the last opportunity
                for (size_t i = lineStart; i < n; ++i) {
                    if (i > lineStart && (IsSpace(para[i]) || IsCjk(para[i]) || IsCjk(para[i - 1])))
                        lastBreak = i;
                    width += advance[i];
                    if (width > style_.maxWidth && i > lineStart && !IsSpace(para[i])) {
                        lineEnd = lastBreak > lineStart ? lastBreak : i;
                        break;
                    }
                }
            }
            PlaceLine(para, colors, fonts, levels, lineStart, lineEnd, out, y);
            y += lineHeight;
            ++out.lines;
            lineStart = lineEnd;
            while (lineStart < n && IsSpace(para[lineStart])) ++lineStart;  // spaces end at the break
        }
    }

    float LineHeight() const {
        return style_.fonts.empty() ? 0 : style_.fonts[0]->LineHeight(style_.pixelSize) * style_.lineSpacing;
    }

private:
    Font* Pick(char32_t c, Font* previous) const {
        if ((IsSpace(c) || c == 0x200C || c == 0x200D) && previous) return previous;
        for (auto& f : style_.fonts)
            if (f->HasGlyph(c)) return f.get();
        return previous ? previous : style_.fonts.front().get();  // drawn as the primary's missing glyph
    }

    static std::vector<Run> Runs(const std::u32string&, const std::vector<Font*>& fonts,
                                 const std::vector<FriBidiLevel>& levels, size_t begin, size_t end) {
        std::vector<Run> runs;
        for (size_t i = begin; i < end; ++i) {
            if (runs.empty() || runs.back().level != levels[i] || runs.back().font != fonts[i])
                runs.push_back({i, i + 1, levels[i], fonts[i]});
            else
                runs.back().end = i + 1;
        }
        return runs;
    }

    void PlaceLine(const std::u32string& para, const std::vector<glm::u8vec4>& colors,
                   const std::vector<Font*>& fonts, const std::vector<FriBidiLevel>& levels, size_t begin,
                   size_t end, TextLayout& out, float y) {
        while (end > begin && IsSpace(para[end - 1])) --end;  // trailing spaces take no room
        std::vector<Run> runs = Runs(para, fonts, levels, begin, end);
        // Reorder runs for display (rule L2 of the bidirectional algorithm).
        int maxLevel = 0, minOdd = 255;
        for (auto& r : runs) {
            maxLevel = std::max(maxLevel, r.level);
            if (r.level & 1) minOdd = std::min(minOdd, r.level);
        }
        for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl)
            for (size_t i = 0; i < runs.size();) {
                if (runs[i].level < lvl) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && runs[j].level >= lvl) ++j;
                std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
                i = j;
            }
        size_t first = out.glyphs.size();
        float pen = 0;
        float baseline = y + (style_.fonts.empty() ? 0 : style_.fonts[0]->Ascender(style_.pixelSize));
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        for (const Run& run : runs) {
            Shape(buf_, para, run, style_.pixelSize);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf_, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf_, &count);
            for (unsigned g = 0; g < count; ++g) {
                const AtlasGlyph& ag = atlas.Get(*run.font, info[g].codepoint, style_.pixelSize);
                if (ag.size.x > 0) {
                    glm::vec2 origin{pen + pos[g].x_offset / 64.0f, baseline - pos[g].y_offset / 64.0f};
                    out.glyphs.push_back({origin + ag.bearing, ag.size, ag.uvMin, ag.uvMax, colors[info[g].cluster]});
                }
                pen += pos[g].x_advance / 64.0f;
            }
        }
        out.size.x = std::max(out.size.x, pen);
        lines_.push_back({first, out.glyphs.size(), pen});
    }

public:
    struct Line {
        size_t first, last;
        float width;
    };
    std::vector<Line> lines_;

private:
    const TextStyle& style_;
    hb_buffer_t* buf_;
};

struct CacheKey {
    std::string text;
    std::vector<const Font*> fonts;
    int size;
    uint32_t color;
    int align;
    float maxWidth, lineSpacing;
    bool rich;
    bool operator==(const CacheKey&) const = default;
};
struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        for (auto* f : k.fonts) h = h * 31 + std::hash<const void*>()(f);
        return h ^ (size_t(k.size) << 20) ^ k.color ^ (size_t(k.align) << 8) ^
               std::hash<float>()(k.maxWidth) ^ (k.rich ? 0x9e3779b9u : 0);
    }
};
struct Cache {
    std::list<CacheKey> order;  // most recent first
    std::unordered_map<CacheKey, std::pair<std::shared_ptr<const TextLayout>, std::list<CacheKey>::iterator>,
                       CacheKeyHash>
        entries;
    static constexpr size_t kLimit = 1024;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayouter::LayoutUncached(const std::string& utf8, const TextStyle& style) {
    auto out = std::make_shared<TextLayout>();
    out->atlasGeneration = GlyphAtlas::Shared().generation();
    if (style.fonts.empty() || !style.fonts[0]) return out;
    StyledText styled = ParseRichText(utf8, style.color, style.richText);
    const ShapingBuffer buf(hb_buffer_create());
    ParagraphLayouter layouter(style, buf.get());
    float y = 0;
    size_t start = 0;
    while (start <= styled.text.size()) {
        size_t nl = styled.text.find(U'\n', start);
        if (nl == std::u32string::npos) nl = styled.text.size();
        std::u32string para = styled.text.substr(start, nl - start);
        std::vector<glm::u8vec4> colors(styled.colors.begin() + static_cast<long>(start),
                                        styled.colors.begin() + static_cast<long>(nl));
        layouter.Add(para, colors, *out, y);
        start = nl + 1;
    }
    out->size.y = y;
    float box = style.maxWidth > 0 ? style.maxWidth : out->size.x;
    if (style.maxWidth > 0) out->size.x = style.maxWidth;
    for (auto& line : layouter.lines_) {
        float shift = style.align == TextAlign::Left     ? 0
                      : style.align == TextAlign::Center ? (box - line.width) / 2
                                                         : box - line.width;
        for (size_t i = line.first; i < line.last; ++i) out->glyphs[i].position.x += shift;
    }
    // The atlas may have started over while this text was laid out.
    if (out->atlasGeneration != GlyphAtlas::Shared().generation()) return LayoutUncached(utf8, style);
    return out;
}

std::shared_ptr<const TextLayout> TextLayouter::Layout(const std::string& utf8, const TextStyle& style) {
    CacheKey key{utf8, {}, style.pixelSize,
                 uint32_t(style.color.r) << 24 | uint32_t(style.color.g) << 16 | uint32_t(style.color.b) << 8 |
                     style.color.a,
                 int(style.align), style.maxWidth, style.lineSpacing, style.richText};
    for (auto& f : style.fonts) key.fonts.push_back(f.get());
    Cache& c = TheCache();
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        if (it->second.first->atlasGeneration == GlyphAtlas::Shared().generation()) {
            c.order.splice(c.order.begin(), c.order, it->second.second);
            return it->second.first;
        }
        c.order.erase(it->second.second);
        c.entries.erase(it);
    }
    auto layout = LayoutUncached(utf8, style);
    c.order.push_front(key);
    c.entries.emplace(key, std::make_pair(layout, c.order.begin()));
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
