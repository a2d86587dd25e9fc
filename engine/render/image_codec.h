#pragma once
// PNG and JPEG encoding and decoding. Errors come back as values with a
// clear message; nothing throws.
//
// Decoding treats every byte as outside input (avatars, the opponent's live
// picture): only PNG (libpng) and JPEG (libjpeg-turbo), told apart by their
// signatures, reach a decoder; any other format is refused unread. Encoding
// (screenshots, pictures the game makes itself) goes through stb.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/decoded_image.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture.h"

namespace velmora::engine {

class ImageCodec {
  public:
    // Pictures larger than this on either side are refused (peer and server
    // bytes are outside input).
    static constexpr int kMaxSide = 8192;

    // PNG or JPEG bytes into RGBA; the picture takes the decoded size.
    // maxSide refuses larger pictures before any pixel memory is taken.
    static DecodedImage Decode(std::span<const uint8_t> bytes, int maxSide = kMaxSide);
    static std::vector<uint8_t> EncodePng(const PixelImage& image);
    // JPEG drops alpha; quality 1..100 (75 is the usual default).
    static std::vector<uint8_t> EncodeJpeg(const PixelImage& image, int quality = 75);
    // Writes a PNG file; false with a logged message on failure.
    static bool WritePng(const std::string& path, const PixelImage& image);
    static DecodedImage ReadFile(const std::string& path, int maxSide = kMaxSide);

    static TexturePtr ToTexture(const PixelImage& image);
    static PixelImage FromTexture(const Texture& texture);
};

}  // namespace velmora::engine
