#pragma once
// What the last rendered frame cost: draw calls, triangles, and how many
// objects were merged into batches.
#include <cstdint>

namespace velmora::engine {

struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t triangles = 0;
    uint32_t objectsDrawn = 0;  // renderers that passed culling
    uint32_t cameras = 0;
    uint32_t uiDrawCalls = 0;  // part of drawCalls
    void Clear() { *this = {}; }
};

}  // namespace velmora::engine
