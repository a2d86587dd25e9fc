#pragma once
// A picture cut from a texture: a rectangle in its pixels and a pivot.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace velmora::engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0, 0, 0, 0};  // x, y, width, height in pixels, y down from the top
    glm::vec2 pivot{0.5f};

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture) {
        auto s = std::make_shared<Sprite>();
        s->rect = {0, 0, float(texture->width()), float(texture->height())};
        s->texture = std::move(texture);
        return s;
    }
    glm::vec2 uvMin() const {
        return texture ? glm::vec2(rect.x / texture->width(), rect.y / texture->height())
                       : glm::vec2(0);
    }
    glm::vec2 uvMax() const {
        return texture ? glm::vec2((rect.x + rect.z) / texture->width(),
                                   (rect.y + rect.w) / texture->height())
                       : glm::vec2(1);
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace velmora::engine
