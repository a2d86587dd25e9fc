/*
 * Answers a read-back with opaque black of the requested size, a negative width or height counting
 * as zero.
 */
#include "engine/render/null_backend.h"

#include <algorithm>

namespace velmora::engine {

void NullBackend::ReadPixels(RenderTexture*, glm::ivec4 rect, PixelImage& out) {
    out.width = std::max(0, rect.z);
    out.height = std::max(0, rect.w);
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

}  // namespace velmora::engine
