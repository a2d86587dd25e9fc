#pragma once
// Turns quads in canvas space into the draw list's screen-pixel triangles,
// merging consecutive quads that share a texture and a clip.
#include <algorithm>
#include <span>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"

namespace velmora::engine {

class UiMesher {
public:
    UiMesher(UiDrawList& list, float scale, glm::vec2 canvasSize)
        : list_(list), scale_(scale), canvasSize_(canvasSize) {}

    // Corners in canvas space, counter-clockwise from bottom-left; uvs likewise.
    void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color, const Texture* texture,
              bool alphaOnly = false);
    // A fan of triangles around corners[0] (radial fills).
    void Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color, const Texture* texture);
    glm::vec2 ToScreen(glm::vec2 canvas) const {
        return {(canvas.x + canvasSize_.x * 0.5f) * scale_, (canvasSize_.y * 0.5f - canvas.y) * scale_};
    }
    float scale() const { return scale_; }
    void SetClip(glm::ivec4 clip) { clip_ = clip; }
    glm::ivec4 clip() const { return clip_; }
    float alpha = 1.0f;  // canvas groups fade whole subtrees
    size_t vertexCount() const { return list_.vertices.size(); }
    std::span<UiVertex> VerticesFrom(size_t first) {
        return std::span<UiVertex>(list_.vertices).subspan(std::min(first, list_.vertices.size()));
    }

private:
    UiDrawCommand& CommandFor(const Texture* texture, bool alphaOnly);
    UiDrawList& list_;
    float scale_;
    glm::vec2 canvasSize_;
    glm::ivec4 clip_{0, 0, -1, -1};
};

}  // namespace velmora::engine
