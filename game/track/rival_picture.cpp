/*
 * Decodes picture bytes into a texture and wraps its lower-left corner in a sprite, or returns
 * null when decoding yields no pixels.
 */
#include "game/track/rival_picture.h"

#include <algorithm>

#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"

namespace velmora::game {

Picture RivalPicture::FromBytes(std::span<const std::uint8_t> bytes) {
    engine::DecodedImage decoded = engine::ImageCodec::Decode(bytes, kMaxDecodedSide);
    if (!decoded.image || decoded.image->empty()) return nullptr;
    engine::PixelImage& image = *decoded.image;
    auto texture =
        std::make_shared<engine::Texture>(image.width, image.height, std::move(image.rgba));
    auto sprite = std::make_shared<engine::Sprite>();
    // A smaller side keeps its size: a 100 x 300 picture gives a rect 100 wide and 128 high,
    // starting at 172.
    const float width = static_cast<float>(std::min(texture->width(), kMaxSide));
    const float height = static_cast<float>(std::min(texture->height(), kMaxSide));
    // Rows run from the top: the lower-left corner starts `height` above the bottom.
    sprite->rect = {0, static_cast<float>(texture->height()) - height, width, height};
    sprite->pivot = {0, 0};
    // Moved last because the rect still reads the texture.
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace velmora::game
