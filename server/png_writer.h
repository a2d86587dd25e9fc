#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::server {

// A small RGBA picture and its PNG encoding (stored deflate blocks: our
// pictures are tiny and generated, so compression buys nothing).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first

    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    void Set(int x, int y, std::uint32_t rgbaColour);
};

std::string EncodePng(const Picture& picture);

}  // namespace velmora::server
