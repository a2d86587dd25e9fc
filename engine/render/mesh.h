#pragma once
// Triangle mesh in object space: position, texture coordinate and per-vertex
// colour. Shading is flat (the face normal comes from the screen-space slope
// of the surface), so vertices need no normals and may be shared by faces.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velmora::engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
  public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Builds from data; colours may be empty (white) or one per position.
    static std::shared_ptr<Mesh> FromData(std::span<const glm::vec3> positions,
                                          std::span<const uint32_t> indices,
                                          std::span<const glm::u8vec4> colors = {},
                                          std::span<const glm::vec2> uvs = {});

    // Recomputes bounds; call after editing vertices.
    void RecalculateBounds();
    const MeshBounds& bounds() const { return bounds_; }
    // Multiplies every vertex colour (tints a procedural mesh).
    void Tint(glm::u8vec4 color);
    // Appends another mesh moved by `transform` (builds compound low-poly models).
    void Append(const Mesh& other, const glm::mat4& transform);

  private:
    MeshBounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace velmora::engine
