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
    Texture(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}
    Texture(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}
    // A copy gets its own GPU copy: the bookkeeping is never shared.
    Texture(const Texture& other)
        : filterLinear(other.filterLinear),
          repeat(other.repeat),
          width_(other.width_),
          height_(other.height_),
          pixels_(other.pixels_) {}
    Texture& operator=(const Texture& other) {
        if (this != &other) {
            filterLinear = other.filterLinear;
            repeat = other.repeat;
            width_ = other.width_;
            height_ = other.height_;
            pixels_ = other.pixels_;
            MarkDirty();
        }
        return *this;
    }
    ~Texture() {
        if (gpuHandle && !gpuOwned && releaseGpuHandle) releaseGpuHandle(gpuHandle);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void MarkDirty() { ++version_; }
    uint64_t version() const { return version_; }
    // Replaces the picture (a decoded download, a new size).
    void Assign(int width, int height, std::vector<uint8_t> rgba) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
        MarkDirty();
    }
    bool filterLinear = true;
    bool repeat = false;

    // Renderer-private bookkeeping of the GPU copy.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;
    // Set on the colour texture of a render target: its pixels live on the
    // GPU only (rows bottom-up) and are never uploaded from memory.
    bool gpuOwned = false;
    // Set by the renderer so a dropped texture frees its GPU copy.
    static inline void (*releaseGpuHandle)(uint32_t) = nullptr;

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace velmora::engine
