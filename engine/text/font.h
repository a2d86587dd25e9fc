#pragma once
// A font face from a file (TrueType/OpenType, or one face of a collection):
// FreeType rasterizes it, HarfBuzz shapes with it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct FT_FaceRec_;
struct hb_font_t;

namespace velmora::engine {

class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Cached: the same file and face give the same font. Null (and an error)
    // when the file cannot be read. Finding a loaded font allocates nothing.
    static std::shared_ptr<Font> Load(std::string_view path, int faceIndex,
                                      std::string* error = nullptr);

    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }
    bool HasGlyph(char32_t codepoint) const;
    // The shaper at a pixel size (kept per size).
    hb_font_t* ShaperAt(int pixelSize);
    // FreeType face set to a pixel size, for rasterizing.
    FT_FaceRec_* FaceAt(int pixelSize);
    // Line metrics at a pixel size, in pixels.
    float Ascender(int pixelSize);
    float LineHeight(int pixelSize);

  private:
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };
    struct ShaperCloser {
        void operator()(hb_font_t* shaper) const;
    };
    Font() = default;
    std::string path_;
    int faceIndex_ = 0;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face_;
    int currentSize_ = 0;
    // Each shaper holds its own reference to its own face.
    std::map<int, std::unique_ptr<hb_font_t, ShaperCloser>> shapers_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace velmora::engine
