#pragma once
// What the interface hands to the renderer each frame: textured, coloured
// triangles in screen pixels (origin top-left), drawn in order after the 3D
// scene. Consecutive commands on one texture are meant to be merged.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace velmora::engine {

class Texture;

struct UiVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    glm::u8vec4 color;   // multiplies the texture; a null texture means plain white
};

struct UiDrawCommand {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, -1, -1};  // x, y, width, height in pixels; width < 0: no clip
    bool alphaOnlyTexture = false;  // glyph atlases: use the texture's alpha, colour from the vertex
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
