#pragma once
// Collects what one camera draws this frame, merged by material and texture:
// every renderer appends its triangles, already in world space, to the batch
// of its look, so a frame costs one draw call per distinct look instead of
// one per object.
//
// Storage is shared by all looks: appends go to one list in the order they
// come, and Sorted() packs each look's triangles together. What the builder
// keeps from frame to frame is sized by a whole frame's geometry, which
// settles within a few frames, not by each look's own largest frame (a look
// that shows more than ever before, a street of its houses coming into
// view, allocates nothing once the frame's total has been seen).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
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
    // The look's triangles, indices counting from its first vertex; valid
    // from Sorted() until the next Clear().
    std::span<const DrawVertex> vertices;
    std::span<const uint32_t> indices;
    float nearestDepth = 0.0f;  // for ordering transparent batches back to front
    uint32_t order = 0;         // first emission in the frame
    // The builder's bookkeeping while emitting and packing.
    uint32_t vertexTotal = 0, indexTotal = 0;
    uint32_t packedVertex = 0, packedIndex = 0;
    uint32_t filledVertices = 0, filledIndices = 0;
};

class BatchBuilder {
  public:
    BatchBuilder();
    // Room for one shape appended to a batch: indices count from the
    // shape's own first vertex. Fill it before the next append.
    struct Room {
        std::span<DrawVertex> vertices;
        std::span<uint32_t> indices;
    };

    // The batch of a look; `texture` null means the material's own.
    DrawBatch& BatchFor(const Material& material, const Texture* texture);
    Room Append(DrawBatch& batch, size_t vertexCount, size_t indexCount);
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
    // One append, in emission order.
    struct Run {
        uint32_t batch;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };
    std::vector<DrawBatch> batches_;
    uint32_t used_ = 0;   // batches of this frame's looks
    size_t lastHit_ = 0;  // consecutive objects usually share a look
    std::vector<DrawVertex> emittedVertices_;
    std::vector<uint32_t> emittedIndices_;
    std::vector<Run> runs_;
    std::vector<DrawVertex> packedVertices_;
    std::vector<uint32_t> packedIndices_;
    std::vector<DrawBatch*> sorted_;
    uint32_t objects_ = 0;
};

}  // namespace velmora::engine
