#include "engine/render/batch_builder.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace velmora::engine {

DrawBatch& BatchBuilder::BatchFor(const Material& material, const Texture* texture) {
    if (!texture) texture = material.mainTexture.get();
    // A frame has tens of looks: a linear search beats hashing and never allocates.
    if (lastHit_ < used_ && batches_[lastHit_].material == &material &&
        batches_[lastHit_].texture == texture)
        return batches_[lastHit_];
    for (size_t i = 0; i < used_; ++i) {
        if (batches_[i].material == &material && batches_[i].texture == texture) {
            lastHit_ = i;
            return batches_[i];
        }
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    DrawBatch& batch = batches_[used_];
    batch.material = &material;
    batch.texture = texture;
    batch.vertices.clear();
    batch.indices.clear();
    batch.nearestDepth = 1e30f;
    batch.order = uint32_t(used_);
    lastHit_ = used_;
    ++used_;
    return batch;
}

void BatchBuilder::AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                           const Texture* texture, glm::u8vec4 tint, float depth) {
    if (mesh.indices.empty()) return;
    DrawBatch& batch = BatchFor(material, texture);
    batch.nearestDepth = std::min(batch.nearestDepth, depth);
    const uint32_t base = uint32_t(batch.vertices.size());
    const bool tinted = tint != glm::u8vec4(255);
    const glm::vec4 tintF = glm::vec4(tint) / 255.0f;
    for (const MeshVertex& v : mesh.vertices) {
        DrawVertex out;
        out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        out.uv = v.uv;
        out.color = tinted ? glm::u8vec4(glm::vec4(v.color) * tintF + 0.5f) : v.color;
        batch.vertices.push_back(out);
    }
    // A mirrored object (negative scale) turns its faces inside out; swap
    // the winding back so back-face culling keeps the outside.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    const uint32_t vertexCount = uint32_t(mesh.vertices.size());
    for (size_t i = 0; i < count; i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;  // hand-edited mesh
        if (mirrored) std::swap(b, c);
        batch.indices.insert(batch.indices.end(), {base + a, base + b, base + c});
    }
}

void BatchBuilder::Clear() {
    for (size_t i = 0; i < used_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].indices.clear();
    }
    used_ = 0;
    lastHit_ = 0;
    sorted_.clear();
    objects_ = 0;
}

const std::vector<DrawBatch*>& BatchBuilder::Sorted() {
    sorted_.clear();
    for (size_t i = 0; i < used_; ++i)
        if (!batches_[i].indices.empty()) sorted_.push_back(&batches_[i]);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const DrawBatch* a, const DrawBatch* b) {
        const bool aOpaque = a->material->blend == BlendMode::Opaque;
        const bool bOpaque = b->material->blend == BlendMode::Opaque;
        if (aOpaque != bOpaque) return aOpaque;
        if (a->material->renderQueue != b->material->renderQueue)
            return a->material->renderQueue < b->material->renderQueue;
        if (aOpaque) return a->order < b->order;
        return a->nearestDepth > b->nearestDepth;
    });
    return sorted_;
}

}  // namespace velmora::engine
