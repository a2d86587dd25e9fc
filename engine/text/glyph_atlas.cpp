/*
 * Rasterizes glyphs on demand with FreeType and packs them left to right on shelves, writing their
 * coverage into the alpha of one shared texture. Get looks a glyph up by font, index and size,
 * draws it on a miss and remembers the result; when no shelf fits below, it calls Restart and
 * draws again on the fresh texture. Restart raises the generation, which tells text layout that
 * the coordinates it kept are stale.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/text/font.h"

namespace velmora::engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas(2048);
    return atlas;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size) { Restart(); }

void GlyphAtlas::Restart() {
    texture_ = std::make_shared<Texture>(size_, size_);
    for (size_t i = 0; i < texture_->pixels().size(); i += 4)
        texture_->pixels()[i] = texture_->pixels()[i + 1] = texture_->pixels()[i + 2] = 255;
    for (int y = 0; y < 4; ++y)  // the opaque white block in the corner
        for (int x = 0; x < 4; ++x) texture_->pixels()[(size_t(y) * size_ + x) * 4 + 3] = 255;
    glyphs_.clear();
    shelfX_ = 5;  // the first shelf starts right of the white block
    shelfY_ = 1;
    shelfHeight_ = 4;
    ++generation_;
}

// The reference is good until the next Restart, which empties the map, and a later Get may cause
// one.
const AtlasGlyph& GlyphAtlas::Get(Font& font, uint32_t glyphIndex, int pixelSize) {
    Key key{&font, glyphIndex, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FT_Face face = font.FaceAt(pixelSize);
    AtlasGlyph g;
    // A glyph that fails to load is stored with zero size, so it is not tried again at each use.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        if (w > 0 && h > 0 && w < size_ - 2 && h < size_ - 2) {
            if (shelfX_ + w + 1 > size_) {  // next shelf
                shelfX_ = 1;
                shelfY_ += shelfHeight_ + 1;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + 1 > size_) {
                Restart();
                return Get(font, glyphIndex, pixelSize);
            }
            auto& px = texture_->pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[(size_t(shelfY_ + y) * size_ + shelfX_ + x) * 4 + 3] =
                        bm.buffer[y * bm.pitch + x];
            texture_->MarkDirty();
            g.uvMin = {float(shelfX_) / size_, float(shelfY_) / size_};
            g.uvMax = {float(shelfX_ + w) / size_, float(shelfY_ + h) / size_};
            g.size = {float(w), float(h)};
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
        }
        // FreeType counts bitmap_top upwards, so a top of 14 becomes -14 in the y-down layout.
        g.bearing = {float(face->glyph->bitmap_left), -float(face->glyph->bitmap_top)};
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace velmora::engine
