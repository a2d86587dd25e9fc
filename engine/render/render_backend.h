#pragma once
// What the renderer asks of the GPU. Two implementations: the GL backend
// (OpenGL 3.3 core or OpenGL ES 3.0) and the null backend, which makes no
// GPU call at all for plain headless runs.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

#include "engine/render/pixel_image.h"

namespace velmora::engine {

struct CameraView;
struct DrawBatch;
struct RenderStats;
struct UiDrawList;
class Material;
class RenderTexture;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    // Frees GPU objects whose owners went away since the last frame.
    virtual void BeginFrame() {}
    // Binds the screen (null target) or a render target; viewport in pixels from the bottom-left.
    virtual void BindTarget(RenderTexture* target, glm::ivec4 viewport) = 0;
    virtual void Clear(bool color, const glm::vec4& clearColor, bool depth) = 0;
    virtual void DrawSky(const Material& sky, const CameraView& view, RenderStats& stats) = 0;
    virtual void DrawBatches(std::span<DrawBatch* const> batches, const CameraView& view,
                             RenderStats& stats) = 0;
    // Interface triangles in pixels of the bound target (origin top-left).
    virtual void DrawUi(const UiDrawList& list, glm::ivec2 targetSize, RenderStats& stats) = 0;
    // A rectangle of the screen (null) or a target, origin top-left, rows top
    // first, clipped to the picture; `out` keeps its storage when it can.
    virtual void ReadPixels(RenderTexture* target, glm::ivec4 rect, PixelImage& out) = 0;
    virtual void Finish() {}
};

}  // namespace velmora::engine
