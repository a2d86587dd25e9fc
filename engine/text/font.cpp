#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <mutex>

namespace velmora::engine {

namespace {
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    return cache;
}
}  // namespace

void Font::FaceCloser::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
void Font::ShaperCloser::operator()(hb_font_t* shaper) const { hb_font_destroy(shaper); }

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string* error) {
    auto key = std::make_pair(path, faceIndex);
    if (auto cached = Cache()[key].lock()) return cached;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), path.c_str(), faceIndex, &face) != 0) {
        if (error) *error = "cannot load font '" + path + "' face " + std::to_string(faceIndex);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->face_.reset(face);
    Cache()[key] = font;
    return font;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(face_.get(), codepoint) != 0;
}

FT_FaceRec_* Font::FaceAt(int pixelSize) {
    if (currentSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }
    return face_.get();
}

hb_font_t* Font::ShaperAt(int pixelSize) {
    auto it = shapers_.find(pixelSize);
    if (it != shapers_.end()) return it->second.get();
    // The shaper gets its own face object so size changes for rasterizing
    // never disturb shaping at another size.
    FT_Face own = nullptr;
    FT_New_Face(Library(), path_.c_str(), faceIndex_, &own);
    FT_Set_Pixel_Sizes(own, 0, static_cast<FT_UInt>(pixelSize));
    hb_font_t* shaper = hb_ft_font_create_referenced(own);
    FT_Done_Face(own);  // the shaper holds its own reference
    shapers_[pixelSize].reset(shaper);
    return shaper;
}

float Font::Ascender(int pixelSize) { return FaceAt(pixelSize)->size->metrics.ascender / 64.0f; }

float Font::LineHeight(int pixelSize) { return FaceAt(pixelSize)->size->metrics.height / 64.0f; }

}  // namespace velmora::engine
