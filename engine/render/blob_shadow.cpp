/*
 * Draws an object's shadow as a flat black disc. Emit culls it against the view, then scales one
 * shared unit disc to the radius and adds it with one shared material, so the discs in a builder
 * merge into one batch.
 */
#include "engine/render/blob_shadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera_view.h"
#include "engine/render/mesh_factory.h"

namespace velmora::engine {

const MaterialPtr& BlobShadow::SharedMaterial() {
    static MaterialPtr material = [] {
        auto m = Material::Transparent(glm::vec4(1.0f));
        m->name = "BlobShadow";
        m->renderQueue = -10;  // before other transparent things: it lies on the ground
        return m;
    }();
    return material;
}

const MeshPtr& BlobShadow::DiscMesh() {
    static MeshPtr mesh = MeshFactory::SoftDisc(1.0f, 20, {0, 0, 0, 255});
    return mesh;
}

void BlobShadow::Emit(BatchBuilder& out, const CameraView& view) {
    glm::vec3 p = transform().position();
    if (fixedHeight) p.y = groundHeight;
    p.y += lift;
    if (!view.SphereVisible(p, radius)) return;
    out.CountObject();
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(radius, 1.0f, radius));
    // View space looks down -z, so the sign is flipped to get the distance ahead.
    const float depth = -(view.view * glm::vec4(p, 1.0f)).z;
    // Opacity travels in the tint, so discs of different strength still share a material. The
    // default 0.45 gives 115.25, stored as 115.
    const uint8_t alpha = uint8_t(glm::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
    out.AddMesh(*DiscMesh(), model, *SharedMaterial(), nullptr, {255, 255, 255, alpha}, depth);
}

}  // namespace velmora::engine
