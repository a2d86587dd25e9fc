#pragma once
// One texture holding every rasterized glyph: white pixels whose alpha is
// the glyph's coverage, packed in shelves. When it is full it starts over
// (generation changes), and text laid out earlier is laid out again.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

namespace velmora::engine {

class Font;

struct AtlasGlyph {
    glm::vec2 uvMin{0}, uvMax{0};
    glm::vec2 size{0};     // pixels
    glm::vec2 bearing{0};  // from the pen position to the bitmap's top-left, y down
};

class GlyphAtlas {
  public:
    static GlyphAtlas& Shared();
    explicit GlyphAtlas(int size = 1024);
    const AtlasGlyph& Get(Font& font, uint32_t glyphIndex, int pixelSize);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint64_t generation() const { return generation_; }
    // A texel that is always opaque white: plain-colour quads drawn with it
    // share the text's draw call.
    glm::vec2 whiteUv() const { return glm::vec2(2.0f / size_); }
    size_t glyphCount() const { return glyphs_.size(); }
    // Empties the atlas: every text is laid out again (also when a font
    // came in that draws what was missing).
    void Restart();

  private:
    struct Key {
        const Font* font;
        uint32_t glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (size_t(k.glyph) * 2654435761u) ^
                   (size_t(k.size) << (sizeof(size_t) * 8 - 16));
        }
    };
    std::shared_ptr<Texture> texture_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    int size_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace velmora::engine
