#pragma once
// An off-screen picture a camera renders into (the race camera's live
// picture). Its colour texture can be shown by the interface or a material
// like any texture; its pixels live on the GPU and are read back with
// Renderer::ReadPixels.
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace velmora::engine {

class RenderTexture {
  public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const TexturePtr& texture() const { return texture_; }

    // Renderer-private bookkeeping of the GPU objects.
    uint32_t framebuffer = 0;
    uint32_t depthBuffer = 0;
    static inline void (*releaseGpuTarget)(uint32_t framebuffer, uint32_t depth,
                                           uint32_t color) = nullptr;

  private:
    int width_;
    int height_;
    TexturePtr texture_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace velmora::engine
