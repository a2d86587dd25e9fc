#include "engine/render/png_decoder.h"

#include <png.h>

#include <string>

namespace velmora::engine {
namespace {

// Owns libpng's reader. The simplified interface keeps libpng's own error
// jumps inside the library; png_image_free is safe on a reader that never
// began or has already finished.
class PngReader {
  public:
    PngReader() { image_.version = PNG_IMAGE_VERSION; }
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    png_image& image() { return image_; }

  private:
    png_image image_{};
};

DecodedImage Failure(const std::string& what, const png_image& image) {
    return {std::nullopt, what + ": " + (image.message[0] ? image.message : "unknown error")};
}

}  // namespace

DecodedImage PngDecoder::Decode(std::span<const uint8_t> bytes, int maxSide) {
    PngReader reader;
    png_image& image = reader.image();
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Failure("PNG picture could not be read", image);
    if (auto refused = DecodedImage::RefuseSize(image.width, image.height, maxSide))
        return *refused;
    image.format = PNG_FORMAT_RGBA;
    PixelImage pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(),
                               static_cast<png_int_32>(image.width * 4), nullptr))
        return Failure("PNG picture could not be decoded", image);
    return {std::move(pixels), {}};
}

}  // namespace velmora::engine
