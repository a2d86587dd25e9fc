#pragma once
// What the renderer draws over the 3D scene each frame: textured, coloured
// triangles in screen pixels (origin top-left), in order. The interface
// (engine/ui) fills it; the renderer owns the format, so render never
// depends on ui. Consecutive commands on one texture are meant to be merged.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace velmora::engine {

class Texture;

struct UiVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    glm::u8vec4 color;  // multiplies the texture; a null texture means plain white
};

struct UiDrawCommand {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, -1, -1};  // x, y, width, height in pixels; width < 0: no clip
    bool alphaOnlyTexture =
        false;  // glyph atlases: use the texture's alpha, colour from the vertex
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace velmora::engine
