#include "engine/render/render_texture.h"

#include <algorithm>

namespace velmora::engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // No memory copy: the picture exists only on the GPU.
    texture_ = std::make_shared<Texture>(0, 0);
    texture_->gpuOwned = true;
    texture_->Assign(width_, height_, {});
}

RenderTexture::~RenderTexture() {
    if ((framebuffer || texture_->gpuHandle) && releaseGpuTarget)
        releaseGpuTarget(framebuffer, depthBuffer, texture_->gpuHandle);
    // Someone may still show the texture: it then draws white, never a freed name.
    texture_->gpuHandle = 0;
}

}  // namespace velmora::engine
