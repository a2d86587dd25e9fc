/*
 * Collects shapes into batches and turns these into draw commands at the end. Vertices go straight
 * into the draw list, while indices wait in their batch, because shapes of different batches
 * arrive interleaved and a command needs its indices in one run. Finish must therefore come after
 * the last shape; until then the list has no commands for them.
 */
#include "engine/ui/ui_mesher.h"

#include "engine/text/glyph_atlas.h"

namespace velmora::engine {

namespace {
glm::u8vec4 ToBytes(glm::vec4 c) {
    // Adding a half before the cut to whole numbers rounds to nearest: 0.5 becomes 128, and 1
    // stays at 255.
    c = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    // The comparisons are strict, so shapes that merely share an edge don't block batching.
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}
// How far back a shape may travel past others to join its batch.
constexpr size_t kLookBack = 8;
}  // namespace

UiMesher::Batch& UiMesher::BatchFor(const Texture* texture, bool alphaOnly, glm::vec4 bounds) {
    // Searches from the newest batch back. With a picture in batch A and its label in B, the next
    // row's picture passes B if it doesn't touch it and joins A. A match is accepted even where it
    // overlaps, since triangles within a batch keep the order they were added in.
    for (size_t back = 0; back < std::min(kLookBack, used_); ++back) {
        Batch& b = batches_[used_ - 1 - back];
        if (b.texture == texture && b.alphaOnly == alphaOnly && b.clip == clip_) {
            b.bounds = {std::min(b.bounds.x, bounds.x), std::min(b.bounds.y, bounds.y),
                        std::max(b.bounds.z, bounds.z), std::max(b.bounds.w, bounds.w)};
            return b;
        }
        // Drawn later than that batch and overlapping: the order must stay.
        if (Overlap(b.bounds, bounds)) break;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.texture = texture;
    b.alphaOnly = alphaOnly;
    b.clip = clip_;
    b.bounds = bounds;
    b.indices.clear();  // keeps its storage from earlier frames
    return b;
}

void UiMesher::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
                    const Texture* texture, bool alphaOnly) {
    Polygon(corners, uvs, 4, color, texture, alphaOnly);
}

void UiMesher::Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color,
                       const Texture* texture) {
    Polygon(points, uvs, count, color, texture, false);
}

void UiMesher::Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color,
                       const Texture* texture, bool alphaOnly) {
    color.a *= alpha;
    // Leaving before any vertex is written means invisible shapes cost nothing.
    if (color.a <= 0.0f || count < 3) return;
    glm::vec2 whiteUv(0);
    const bool plain = texture == nullptr;
    if (plain) {  // plain colour: the atlas's white texel joins the text's batch
        const GlyphAtlas& atlas = GlyphAtlas::Shared();
        texture = atlas.texture().get();
        alphaOnly = true;
        whiteUv = atlas.whiteUv();
    }
    // Taken before the vertices are added, so the indices count from the start of the whole list.
    uint32_t base = static_cast<uint32_t>(list_.vertices.size());
    glm::u8vec4 c = ToBytes(color);
    glm::vec4 bounds(1e9f, 1e9f, -1e9f, -1e9f);
    for (int i = 0; i < count; ++i) {
        glm::vec2 p = ToScreen(points[i]);
        bounds = {std::min(bounds.x, p.x), std::min(bounds.y, p.y), std::max(bounds.z, p.x),
                  std::max(bounds.w, p.y)};
        list_.vertices.push_back({p, plain ? whiteUv : uvs[i], c});
    }
    Batch& batch = BatchFor(texture, alphaOnly, bounds);
    // Four points give the triangles 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < count; ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + i);
        batch.indices.push_back(base + i + 1);
    }
}

void UiMesher::Finish() {
    for (size_t i = 0; i < used_; ++i) {
        Batch& b = batches_[i];
        UiDrawCommand cmd;
        cmd.texture = b.texture;
        cmd.alphaOnlyTexture = b.alphaOnly;
        cmd.clip = b.clip;
        cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
        cmd.indexCount = static_cast<uint32_t>(b.indices.size());
        list_.indices.insert(list_.indices.end(), b.indices.begin(), b.indices.end());
        list_.commands.push_back(cmd);
    }
    // The batches stay in the vector, so their index storage serves the next use.
    used_ = 0;
}

}  // namespace velmora::engine
