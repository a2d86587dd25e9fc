#pragma once
// Turns quads in canvas space into the draw list's screen-pixel triangles.
// Quads sharing a texture and a clip join one draw command, also across
// other elements drawn in between, as long as nothing drawn in between
// overlaps them (rows of a list: pictures and labels alternate but never
// overlap, so a whole list costs two draws instead of two per row).
#include <algorithm>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/ui_draw_list.h"

namespace velmora::engine {

class UiMesher {
    struct Batch;

  public:
    // Working storage a canvas keeps between frames, so building its draw
    // list does not allocate once the vectors have grown.
    struct Scratch {
        std::vector<Batch> batches;
    };
    UiMesher(UiDrawList& list, float scale, glm::vec2 canvasSize, Scratch* scratch = nullptr)
        : list_(list),
          scale_(scale),
          canvasSize_(canvasSize),
          batches_(scratch ? scratch->batches : own_.batches) {}

    // Corners in canvas space, counter-clockwise from bottom-left; uvs likewise.
    void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color,
              const Texture* texture, bool alphaOnly = false);
    // A fan of triangles around points[0] (radial fills).
    void Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color,
                 const Texture* texture);
    glm::vec2 ToScreen(glm::vec2 canvas) const {
        return {(canvas.x + canvasSize_.x * 0.5f) * scale_,
                (canvasSize_.y * 0.5f - canvas.y) * scale_};
    }
    float scale() const { return scale_; }
    void SetClip(glm::ivec4 clip) { clip_ = clip; }
    glm::ivec4 clip() const { return clip_; }
    float alpha = 1.0f;  // canvas groups fade whole subtrees
    size_t vertexCount() const { return list_.vertices.size(); }
    std::span<UiVertex> VerticesFrom(size_t first) {
        return std::span<UiVertex>(list_.vertices).subspan(std::min(first, list_.vertices.size()));
    }
    // Writes the batches into the draw list's indices and commands.
    void Finish();

  private:
    struct Batch {
        const Texture* texture;
        bool alphaOnly;
        glm::ivec4 clip;
        glm::vec4 bounds;  // screen min x, min y, max x, max y of everything in it
        std::vector<uint32_t> indices;
    };
    void Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color,
                 const Texture* texture, bool alphaOnly);
    // The batch to add a shape with these screen bounds to.
    Batch& BatchFor(const Texture* texture, bool alphaOnly, glm::vec4 bounds);
    UiDrawList& list_;
    float scale_;
    glm::vec2 canvasSize_;
    glm::ivec4 clip_{0, 0, -1, -1};
    Scratch own_;
    std::vector<Batch>& batches_;
    size_t used_ = 0;
};

}  // namespace velmora::engine
