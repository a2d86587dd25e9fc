#pragma once
// Collects what one camera draws this frame, merged by material and texture:
// every renderer appends its triangles, already in world space, to the batch
// of its look, so a frame costs one draw call per distinct look instead of
// one per object. Vectors keep their capacity from frame to frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace velmora::engine {

class Material;
class Mesh;
class Texture;

struct DrawVertex {
    glm::vec3 position;  // world space
    glm::vec2 uv;
    glm::u8vec4 color;
};

struct DrawBatch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    float nearestDepth = 0.0f;  // for ordering transparent batches back to front
    uint32_t order = 0;         // first emission in the frame
};

class BatchBuilder {
public:
    // The batch of a look; `texture` null means the material's own.
    DrawBatch& BatchFor(const Material& material, const Texture* texture);
    // Appends a mesh moved by `model`, its colours multiplied by `tint`.
    void AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                 const Texture* texture = nullptr, glm::u8vec4 tint = {255, 255, 255, 255},
                 float depth = 0.0f);
    void Clear();
    // Opaque first (by render queue, then first use), then transparent and
    // additive far to near.
    const std::vector<DrawBatch*>& Sorted();
    uint32_t objectCount() const { return objects_; }
    void CountObject() { ++objects_; }

private:
    std::vector<DrawBatch> batches_;
    size_t used_ = 0;
    size_t lastHit_ = 0;  // consecutive objects usually share a look
    std::vector<DrawBatch*> sorted_;
    uint32_t objects_ = 0;
};

}  // namespace velmora::engine
