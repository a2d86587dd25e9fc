#pragma once
// Reading rendered pictures of text and widgets: where the ink is, column
// and row projections, crops and comparisons.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"

namespace velmora::pictures {

// A rectangle of pixels: x, y, width, height.
using PixelRect = glm::ivec4;

struct InkBox {
    int count = 0;                                   // ink pixels
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when empty
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Ink is anything clearly brighter than the dark page.
bool IsInk(glm::u8vec4 c);
InkBox FindInk(const engine::PixelImage& image, PixelRect area);
// Ink pixels per column (or per row) of `area`.
std::vector<int> InkColumns(const engine::PixelImage& image, PixelRect area);
std::vector<int> InkRows(const engine::PixelImage& image, PixelRect area);
// Runs of empty columns strictly inside the ink: [first, last] pairs.
std::vector<glm::ivec2> InnerGaps(const std::vector<int>& columns);
engine::PixelImage Crop(const engine::PixelImage& image, PixelRect area);
engine::PixelImage MirrorHorizontally(const engine::PixelImage& image);
// Share of pixels (0..1) whose ink state differs between two same-sized pictures.
double InkDifference(const engine::PixelImage& a, const engine::PixelImage& b);
// Writes to $VELMORA_BINARY_DIR/pictures/<name>.
bool SavePicture(const engine::PixelImage& image, const std::string& name);

}  // namespace velmora::pictures
