// Pictures arrive from outside (avatars from the server, the opponent's live
// picture): decoding any bytes must end in a picture within the size limit
// or a clear refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = velmora::engine::ImageCodec::Decode(std::span<const uint8_t>(data, size), 128);
    if (decoded.image) {
        const auto& image = *decoded.image;
        if (image.width <= 0 || image.height <= 0 || image.width > 128 || image.height > 128 ||
            image.rgba.size() != size_t(image.width) * image.height * 4)
            __builtin_trap();
    }
    return 0;
}
