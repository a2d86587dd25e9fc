/*
 * Loads font faces through FreeType and shares them between callers through a cache of weak
 * references. Each font has one face for rasterizing, whose size is switched on demand, and a
 * separate face behind each shaper, created once per pixel size. The line metrics are read from
 * the rasterizing face and so switch its size as well.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <mutex>

namespace velmora::engine {

namespace {
// Created on first use and not released here. It stays null if FreeType fails to start, which Load
// checks.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}
// Keyed by file and face; compared through views, so a lookup builds no key.
using FontKey = std::pair<std::string, int>;
struct FontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, int>(a.first, a.second) <
               std::pair<std::string_view, int>(b.first, b.second);
    }
};
// Weak references let a font go with its last user; the expired entry stays until Load replaces
// it.
std::map<FontKey, std::weak_ptr<Font>, FontKeyLess>& Cache() {
    static std::map<FontKey, std::weak_ptr<Font>, FontKeyLess> cache;
    return cache;
}
}  // namespace

void Font::FaceCloser::operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
void Font::ShaperCloser::operator()(hb_font_t* shaper) const { hb_font_destroy(shaper); }

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::string_view pathView, int faceIndex, std::string* error) {
    const auto found = Cache().find(std::pair<std::string_view, int>(pathView, faceIndex));
    if (found != Cache().end())
        if (auto cached = found->second.lock()) return cached;
    const std::string path(pathView);
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), path.c_str(), faceIndex, &face) != 0) {
        if (error) *error = "cannot load font '" + path + "' face " + std::to_string(faceIndex);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->faceIndex_ = faceIndex;
    font->face_.reset(face);
    Cache()[FontKey(path, faceIndex)] = font;
    return font;
}

// FreeType gives index 0 for a character the face lacks.
bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(face_.get(), codepoint) != 0;
}

// Every call returns the same face, so a new size also changes it for earlier callers: after
// FaceAt(16) and FaceAt(32), both pointers refer to a face at 32. Width 0 means the same as the
// height.
FT_FaceRec_* Font::FaceAt(int pixelSize) {
    if (currentSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }
    return face_.get();
}

// The font keeps ownership; the caller must not destroy the shaper or use it after the font is
// gone.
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

// FreeType states these metrics in 1/64 pixel: 1184 gives 18.5.
float Font::Ascender(int pixelSize) { return FaceAt(pixelSize)->size->metrics.ascender / 64.0f; }

float Font::LineHeight(int pixelSize) { return FaceAt(pixelSize)->size->metrics.height / 64.0f; }

}  // namespace velmora::engine
