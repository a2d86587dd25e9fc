/*
 * Merges a frame's triangles by look, a material and texture pair, into contiguous draw batches.
 * BatchFor finds or opens a look's batch, Append logs a run and grows the shared emitted lists,
 * and AddMesh fills that room with world-space geometry. Sorted then orders the batches that have
 * indices, gives each a range in the packed arrays and copies the runs into it. Runs name their
 * batch by its index in batches_, so the entries in use must keep their places until Clear.
 */
#include "engine/render/batch_builder.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace velmora::engine {

// Room for more looks than a frame shows, so a look first seen mid-run
// (a pickup's glow) adds no storage.
BatchBuilder::BatchBuilder() {
    constexpr size_t kLooks = 64;
    batches_.reserve(kLooks);
    sorted_.reserve(kLooks);
}

// The reference points into batches_, so a later call that opens a new look may move the storage
// and leave it dangling.
DrawBatch& BatchBuilder::BatchFor(const Material& material, const Texture* texture) {
    // Resolved before the search, so a null texture and the material's own one named outright land
    // in the same batch.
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
    // Slots past used_ are left from earlier frames and get reused; the vector grows only when
    // they run out.
    if (used_ == batches_.size()) batches_.emplace_back();
    DrawBatch& batch = batches_[used_];
    // A reused slot still holds an earlier frame's totals and spans; leftover totals would be
    // added to by Append.
    batch = DrawBatch{};
    batch.material = &material;
    batch.texture = texture;
    // Starts beyond ordinary scene depths, so the first std::min in AddMesh takes the mesh's own
    // depth.
    batch.nearestDepth = 1e30f;
    batch.order = used_;
    lastHit_ = used_;
    ++used_;
    return batch;
}

// The batch must be an element of batches_, as its index is computed from its address. With 4
// vertices and 6 indices already emitted, an append of 3 and 3 starts at 4 and 6 and grows the
// lists to 7 and 9. The returned spans die when a later append reallocates.
BatchBuilder::Room BatchBuilder::Append(DrawBatch& batch, size_t vertexCount, size_t indexCount) {
    const Run run{uint32_t(&batch - batches_.data()), uint32_t(emittedVertices_.size()),
                  uint32_t(vertexCount), uint32_t(emittedIndices_.size()), uint32_t(indexCount)};
    runs_.push_back(run);
    emittedVertices_.resize(run.firstVertex + vertexCount);
    emittedIndices_.resize(run.firstIndex + indexCount);
    batch.vertexTotal += run.vertexCount;
    batch.indexTotal += run.indexCount;
    return {std::span<DrawVertex>(emittedVertices_).subspan(run.firstVertex, vertexCount),
            std::span<uint32_t>(emittedIndices_).subspan(run.firstIndex, indexCount)};
}

void BatchBuilder::AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                           const Texture* texture, glm::u8vec4 tint, float depth) {
    if (mesh.indices.empty()) return;
    DrawBatch& batch = BatchFor(material, texture);
    batch.nearestDepth = std::min(batch.nearestDepth, depth);
    // An incomplete last triangle is dropped: 8 indices give 6.
    const size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    Room room = Append(batch, mesh.vertices.size(), count);
    const bool tinted = tint != glm::u8vec4(255);
    const glm::vec4 tintF = glm::vec4(tint) / 255.0f;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        DrawVertex& out = room.vertices[i];
        out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        out.uv = v.uv;
        // Adding 0.5 turns the truncation to bytes into rounding: 200 tinted by 128 is 100.39,
        // then 100.89, stored as 100.
        out.color = tinted ? glm::u8vec4(glm::vec4(v.color) * tintF + 0.5f) : v.color;
    }
    // A mirrored object (negative scale) turns its faces inside out; swap
    // the winding back so back-face culling keeps the outside.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const uint32_t vertexCount = uint32_t(mesh.vertices.size());
    size_t written = 0;
    for (size_t i = 0; i < count; i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;  // hand-edited mesh
        if (mirrored) std::swap(b, c);
        // Indices still count from the mesh's own first vertex; Sorted adds the offset within the
        // batch.
        room.indices[written++] = a;
        room.indices[written++] = b;
        room.indices[written++] = c;
    }
    // Give back the room of skipped triangles.
    const size_t skipped = count - written;
    // Cutting the tail works because this run is still the last append. With 12 indices reserved
    // and 9 written, 3 come off the run, the batch total and the list, which must agree for
    // packing.
    runs_.back().indexCount -= uint32_t(skipped);
    batch.indexTotal -= uint32_t(skipped);
    emittedIndices_.resize(emittedIndices_.size() - skipped);
}

void BatchBuilder::Clear() {
    // This alone retires the batches: their slots stay in batches_ for BatchFor to reset and
    // reuse.
    used_ = 0;
    lastHit_ = 0;
    emittedVertices_.clear();
    emittedIndices_.clear();
    runs_.clear();
    sorted_.clear();
    objects_ = 0;
}

// Rebuilds the order and the packed arrays from the runs on each call, replacing what an earlier
// call returned.
const std::vector<DrawBatch*>& BatchBuilder::Sorted() {
    sorted_.clear();
    for (size_t i = 0; i < used_; ++i)
        if (batches_[i].indexTotal > 0) sorted_.push_back(&batches_[i]);
    // Ties keep the order of first use; a plain sort with that last key
    // needs no temporary buffer, unlike a stable sort.
    std::sort(sorted_.begin(), sorted_.end(), [](const DrawBatch* a, const DrawBatch* b) {
        const bool aOpaque = a->material->blend == BlendMode::Opaque;
        const bool bOpaque = b->material->blend == BlendMode::Opaque;
        if (aOpaque != bOpaque) return aOpaque;
        if (a->material->renderQueue != b->material->renderQueue)
            return a->material->renderQueue < b->material->renderQueue;
        // Within a queue, blended looks at nearest depths 12 and 5 draw 12 first, so the nearer
        // one blends over it.
        if (aOpaque ? a->order != b->order : a->nearestDepth != b->nearestDepth)
            return aOpaque ? a->order < b->order : a->nearestDepth > b->nearestDepth;
        return a->order < b->order;
    });
    // Pack each look's appends together, in draw order, indices rebased to
    // the look's first vertex.
    uint32_t vertices = 0, indices = 0;
    for (DrawBatch* batch : sorted_) {
        // Running sums place the batches end to end: vertex totals of 4 and 8 start at 0 and 4, 12
        // in all.
        batch->packedVertex = vertices;
        batch->packedIndex = indices;
        batch->filledVertices = batch->filledIndices = 0;
        vertices += batch->vertexTotal;
        indices += batch->indexTotal;
    }
    // Both arrays reach full size before the spans below are taken, since growing could move them.
    packedVertices_.resize(vertices);
    packedIndices_.resize(indices);
    for (const Run& run : runs_) {
        DrawBatch& batch = batches_[run.batch];
        // A batch left out of sorted_ got no packed range in this call, so its runs must not be
        // copied.
        if (batch.indexTotal == 0) continue;
        std::copy_n(emittedVertices_.begin() + run.firstVertex, run.vertexCount,
                    packedVertices_.begin() + batch.packedVertex + batch.filledVertices);
        // If earlier runs of this look filled 4 vertices, index 2 of this run becomes 6. The fill
        // counters therefore advance only after the indices are written.
        uint32_t* out = packedIndices_.data() + batch.packedIndex + batch.filledIndices;
        for (uint32_t i = 0; i < run.indexCount; ++i)
            out[i] = emittedIndices_[run.firstIndex + i] + batch.filledVertices;
        batch.filledVertices += run.vertexCount;
        batch.filledIndices += run.indexCount;
    }
    for (DrawBatch* batch : sorted_) {
        batch->vertices = std::span<const DrawVertex>(packedVertices_)
                              .subspan(batch->packedVertex, batch->vertexTotal);
        batch->indices = std::span<const uint32_t>(packedIndices_)
                             .subspan(batch->packedIndex, batch->indexTotal);
    }
    return sorted_;
}

}  // namespace velmora::engine
