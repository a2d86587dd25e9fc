#include "engine/render/image_codec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace velmora::engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

DecodedImage ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSide) {
    DecodedImage result;
    if (bytes.empty()) {
        result.error = "empty picture data";
        return result;
    }
    if (bytes.size() > size_t(INT32_MAX)) {
        result.error = "picture data too large";
        return result;
    }
    int w = 0, h = 0, channels = 0;
    const int length = int(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        result.error = std::string("not a PNG or JPEG picture: ") + stbi_failure_reason();
        return result;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        result.error = "picture size " + std::to_string(w) + "x" + std::to_string(h) +
                       " outside the allowed 1.." + std::to_string(maxSide);
        return result;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        result.error = std::string("picture could not be decoded: ") + stbi_failure_reason();
        return result;
    }
    PixelImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    result.image = std::move(image);
    return result;
}

std::vector<uint8_t> ImageCodec::EncodePng(const PixelImage& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const PixelImage& image, int quality) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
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
