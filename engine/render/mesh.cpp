/*
 * Builds, joins and recolours triangle meshes while keeping the stored bounding box in step with
 * the vertices. FromData and Append finish by recomputing the box; Tint does not, as it moves
 * nothing. Indices are read in threes, and one or two left over at the end are ignored.
 */
#include "engine/render/mesh.h"

namespace velmora::engine {

std::shared_ptr<Mesh> Mesh::FromData(std::span<const glm::vec3> positions,
                                     std::span<const uint32_t> indices,
                                     std::span<const glm::u8vec4> colors,
                                     std::span<const glm::vec2> uvs) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        mesh->vertices[i].position = positions[i];
        // A colour or uv list shorter than the positions leaves the remaining vertices at their
        // defaults, white and (0, 0); extra entries are ignored.
        if (i < colors.size()) mesh->vertices[i].color = colors[i];
        if (i < uvs.size()) mesh->vertices[i].uv = uvs[i];
    }
    // Drop triangles that point outside the vertex list instead of reading past it.
    mesh->indices.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < positions.size() && indices[t + 1] < positions.size() &&
            indices[t + 2] < positions.size())
            mesh->indices.insert(mesh->indices.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    mesh->RecalculateBounds();
    return mesh;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex matters: a box started at zero would always include the origin.
    bounds_.min = bounds_.max = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

void Mesh::Tint(glm::u8vec4 color) {
    // Adding 0.5 makes the truncating cast round: 150 tinted by 200 is 117.65, stored as 118.
    // Alpha is scaled too.
    for (MeshVertex& v : vertices)
        v.color = glm::u8vec4(glm::vec4(v.color) * glm::vec4(color) / 255.0f + 0.5f);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 10 vertices present, index 2 of `other` becomes 12.
    // `other` must be a different mesh, since this one grows while `other` is read.
    const uint32_t base = uint32_t(vertices.size());
    // A negative determinant, as from scale (-1, 1, 1), reverses the winding; swapping two corners
    // restores it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (MeshVertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        vertices.push_back(v);
    }
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        uint32_t a = other.indices[t], b = other.indices[t + 1], c = other.indices[t + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    RecalculateBounds();
}

}  // namespace velmora::engine
