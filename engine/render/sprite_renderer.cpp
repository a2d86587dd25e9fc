/*
 * Turns a sprite into one textured quad in the frame's batches. Emit skips a sprite without
 * texture or area, places the card around its pivot, culls it by a bounding sphere, then appends
 * world-space corners to the batch picked by material and texture. Only the default material
 * outlives a call.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <iterator>

#include "engine/core/scene_object.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera_view.h"

namespace velmora::engine {

const MaterialPtr& SpriteRenderer::DefaultMaterial() {
    static MaterialPtr material = [] {
        auto m = Material::Transparent(glm::vec4(1.0f));
        m->name = "Sprite";
        return m;
    }();
    return material;
}

void SpriteRenderer::Emit(BatchBuilder& out, const CameraView& view) {
    if (!sprite || !sprite->texture || sprite->rect.z <= 0 || sprite->rect.w <= 0) return;
    const Material& look = material ? *material : *DefaultMaterial();
    const glm::mat4 model = transform().LocalToWorldMatrix();
    // A 200 x 100 pixel sprite at 100 pixels per unit is 2 x 1 units; with pivot (0.5, 0.5) it
    // spans (-1, -0.5) to (1, 0.5). The floor on pixelsPerUnit keeps the division finite.
    const glm::vec2 size =
        glm::vec2(sprite->rect.z, sprite->rect.w) / std::max(pixelsPerUnit, 1e-3f);
    const glm::vec2 low = -sprite->pivot * size;
    const glm::vec2 high = low + size;
    const glm::vec3 center = glm::vec3(model * glm::vec4((low + high) * 0.5f, 0.0f, 1.0f));
    const float radius = glm::length(size) * 0.5f * glm::length(glm::vec3(model[0]));
    if (!view.SphereVisible(center, std::max(radius, 0.01f))) return;
    out.CountObject();
    DrawBatch& batch = out.BatchFor(look, sprite->texture.get());
    // The camera looks down -z in view space, so the negated z is the distance ahead; the batch
    // keeps its nearest card's.
    batch.nearestDepth = std::min(batch.nearestDepth, -(view.view * glm::vec4(center, 1.0f)).z);
    glm::vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();  // top-left, bottom-right
    // Only the texture coordinates swap, so the picture mirrors inside the same rectangle and the
    // pivot stays put.
    if (flipX) std::swap(uv0.x, uv1.x);
    const glm::u8vec4 c(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    BatchBuilder::Room room = out.Append(batch, 4, 6);
    auto corner = [&](int i, float x, float y, float u, float v) {
        room.vertices[size_t(i)] = {glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)), {u, v}, c};
    };
    // Texture v grows downwards while y grows upwards, so the low corners take uv1.y.
    corner(0, low.x, low.y, uv0.x, uv1.y);
    corner(1, high.x, low.y, uv1.x, uv1.y);
    corner(2, high.x, high.y, uv1.x, uv0.y);
    corner(3, low.x, high.y, uv0.x, uv0.y);
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    std::copy(std::begin(quad), std::end(quad), room.indices.begin());
}

}  // namespace velmora::engine
