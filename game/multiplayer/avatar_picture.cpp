/*
 * Scales a texture with four bytes per pixel down to fit a size limit and returns it as JPEG
 * bytes, in one function that keeps no state.
 */
#include "game/multiplayer/avatar_picture.h"

#include <algorithm>

#include "engine/render/image_codec.h"

namespace velmora::game::avatar_picture {

std::vector<std::uint8_t> Encode(const engine::Texture& avatar, int maxSide) {
    const int width = avatar.width(), height = avatar.height();
    if (width <= 0 || height <= 0 || maxSide <= 0 ||
        avatar.pixels().size() < static_cast<std::size_t>(width) * height * 4)
        return {};
    // Capped at 1, so a small picture is never enlarged. A 400 × 200 avatar with maxSide 100 gets
    // 0.25 and becomes 100 × 50; the floor of 1 below keeps a very thin picture from losing a
    // side.
    const float scale = std::min(1.0f, static_cast<float>(maxSide) / std::max(width, height));
    const int outWidth = std::max(1, static_cast<int>(width * scale));
    const int outHeight = std::max(1, static_cast<int>(height * scale));
    engine::PixelImage image(outWidth, outHeight);
    // Nearest pixel is plenty for a thumbnail.
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            const int sx = std::min(width - 1, x * width / outWidth);
            const int sy = std::min(height - 1, y * height / outHeight);
            const std::uint8_t* p =
                &avatar.pixels()[(static_cast<std::size_t>(sy) * width + sx) * 4];
            image.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    return engine::ImageCodec::EncodeJpeg(image);
}

}  // namespace velmora::game::avatar_picture
