#pragma once
// A picture read back from the GPU or decoded from a file: RGBA8, row 0 at the top.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace velmora::engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, glm::u8vec4 c) {
        uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

}  // namespace velmora::engine
