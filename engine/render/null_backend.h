#pragma once
// The backend of plain headless runs: no GPU call at all; read-backs are black.
#include "engine/render/render_backend.h"

namespace velmora::engine {

class NullBackend : public RenderBackend {
  public:
    bool IsNull() const override { return true; }
    void BindTarget(RenderTexture*, glm::ivec4) override {}
    void Clear(bool, const glm::vec4&, bool) override {}
    void DrawSky(const Material&, const CameraView&, RenderStats&) override {}
    void DrawBatches(std::span<DrawBatch* const>, const CameraView&, RenderStats&) override {}
    void DrawUi(const UiDrawList&, glm::ivec2, RenderStats&) override {}
    void ReadPixels(RenderTexture*, glm::ivec4 rect, PixelImage& out) override;
};

}  // namespace velmora::engine
