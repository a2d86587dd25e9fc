/*
 * Chooses a decoder from the leading bytes of a picture, encodes RGBA pixels into byte vectors,
 * and moves pictures between files, PixelImage and Texture. The file functions are thin layers
 * over the in-memory ones: WritePng stores what EncodePng returns, and ReadFile passes the whole
 * file to Decode. Both encoders collect their output through one callback, and an empty vector is
 * how they report that nothing was encoded.
 */
#include "engine/render/image_codec.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/jpeg_decoder.h"
#include "engine/render/png_decoder.h"

namespace velmora::engine {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

template <size_t N>
bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& signature) {
    // The size test runs first, so input shorter than the signature is a mismatch and is not read
    // past its end.
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// stb can hand over one picture in several pieces, so each is added at the end; `context` is the
// vector whose address the encoder passed.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

DecodedImage ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSide) {
    if (bytes.empty()) return {std::nullopt, "empty picture data"};
    if (StartsWith(bytes, kPngSignature)) return PngDecoder::Decode(bytes, maxSide);
    if (StartsWith(bytes, kJpegSignature)) return JpegDecoder::Decode(bytes, maxSide);
    return {std::nullopt, "not a PNG or JPEG picture"};
}

std::vector<uint8_t> ImageCodec::EncodePng(const PixelImage& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    // The last argument is the row stride: rows are packed without padding, so a picture 10 pixels
    // wide has 40 bytes per row.
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const PixelImage& image, int quality) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    // Widening to size_t before multiplying keeps the product out of int range limits. The loop
    // then copies three of every four bytes: pixel 2 moves from bytes 8 to 10 into bytes 6 to 8.
    std::vector<uint8_t> rgb(size_t(image.width) * image.height * 3);
    for (size_t i = 0, n = size_t(image.width) * image.height; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = image.rgba[i * 4 + c];
    stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(),
                           quality < 1 ? 1 : (quality > 100 ? 100 : quality));
    return out;
}

bool ImageCodec::WritePng(const std::string& path, const PixelImage& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        log::Error("cannot write {}: empty picture", path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails late,
    // such as on a full disk, besides a failed open.
    file.close();
    if (!file) {
        log::Error("cannot write {}", path);
        return false;
    }
    return true;
}

DecodedImage ImageCodec::ReadFile(const std::string& path, int maxSide) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "cannot open " + path};
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    DecodedImage result = Decode(bytes, maxSide);
    if (!result.image) result.error = path + ": " + result.error;
    return result;
}

TexturePtr ImageCodec::ToTexture(const PixelImage& image) {
    return std::make_shared<Texture>(image.width, image.height, image.rgba);
}

PixelImage ImageCodec::FromTexture(const Texture& texture) {
    PixelImage image;
    image.width = texture.width();
    image.height = texture.height();
    image.rgba = texture.pixels();
    return image;
}

}  // namespace velmora::engine
