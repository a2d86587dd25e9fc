#pragma once
// A picture in memory (RGBA8, row 0 at the top). The renderer keeps a GPU
// copy and refreshes it when the version changes, so code that draws into a
// texture (glyph atlases, downloaded avatars, the live opponent picture) only
// edits pixels and calls MarkDirty().
#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::engine {

class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}
    Texture(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void MarkDirty() { ++version_; }
    uint64_t version() const { return version_; }
    bool filterLinear = true;
    bool repeat = false;

    // Renderer-private bookkeeping of the GPU copy.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace velmora::engine
