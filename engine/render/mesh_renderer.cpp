/*
 * Culls one mesh by a world-space bounding sphere and, if it may be seen, hands it to the batch
 * builder with its matrix, tint and depth along the view.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera_view.h"

namespace velmora::engine {

void MeshRenderer::Emit(BatchBuilder& out, const CameraView& view) {
    if (!mesh || !material || mesh->indices.empty()) return;
    const glm::mat4 model = transform().LocalToWorldMatrix();
    const MeshBounds& b = mesh->bounds();
    const glm::vec3 center = glm::vec3(model * glm::vec4(b.center(), 1.0f));
    const glm::vec3 e = b.extents();
    // The sum of the three transformed half-axes is at least the distance to the farthest corner,
    // so rotation and uneven scale cannot push the mesh outside. Extents 1, 2, 2 unscaled give 5;
    // the corner lies at 3.
    const float radius = glm::length(glm::vec3(model[0]) * e.x) +
                         glm::length(glm::vec3(model[1]) * e.y) +
                         glm::length(glm::vec3(model[2]) * e.z);
    if (!view.SphereVisible(center, radius)) return;
    out.CountObject();
    const float depth = -(view.view * glm::vec4(center, 1.0f)).z;
    out.AddMesh(*mesh, model, *material, nullptr, tint, depth);
}

}  // namespace velmora::engine
