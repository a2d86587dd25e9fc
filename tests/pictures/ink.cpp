/*
 * Reduces a picture to numbers that tests can assert on: how many bright pixels there are, where
 * they lie and how two pictures differ. One brightness test decides what counts, so boxes,
 * projections and comparisons agree. Rectangles are cut to the image before pixels are read, so
 * callers may pass ones that overhang it. Boxes come back in image coordinates, while projections
 * and crops count from the corner of the cut rectangle.
 */
#include "tests/pictures/ink.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/image_codec.h"

namespace velmora::pictures {

// The brightest channel decides and alpha is ignored, so pure red at 200 is ink. The limit is
// exclusive: 110 is page, 111 is ink.
bool IsInk(glm::u8vec4 c) { return std::max({c.r, c.g, c.b}) > 110; }

namespace {
// With x -4 and width 20 the result is x 0 and width 16. A rectangle wholly outside gets size 0,
// never a negative one, which the callers would turn into a huge vector size.
PixelRect Clip(const engine::PixelImage& image, PixelRect r) {
    int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    int x1 = std::min(image.width, r.x + r.z), y1 = std::min(image.height, r.y + r.w);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

InkBox FindInk(const engine::PixelImage& image, PixelRect area) {
    area = Clip(image, area);
    // Left and top start past the far edges and right and bottom at -1, so the first ink pixel
    // replaces all four. Without ink they stay that way, so check count before using the box.
    InkBox box{0, area.x + area.z, area.y + area.w, -1, -1};
    for (int y = area.y; y < area.y + area.w; ++y)
        for (int x = area.x; x < area.x + area.z; ++x)
            if (IsInk(image.At(x, y))) {
                ++box.count;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

std::vector<int> InkColumns(const engine::PixelImage& image, PixelRect area) {
    area = Clip(image, area);
    std::vector<int> columns(size_t(area.z), 0);
    for (int y = area.y; y < area.y + area.w; ++y)
        for (int x = area.x; x < area.x + area.z; ++x)
            if (IsInk(image.At(x, y))) ++columns[size_t(x - area.x)];
    // Index 0 is the left edge after clipping, which differs from the caller's x if that was
    // negative.
    return columns;
}

std::vector<int> InkRows(const engine::PixelImage& image, PixelRect area) {
    area = Clip(image, area);
    std::vector<int> rows(size_t(area.w), 0);
    for (int y = area.y; y < area.y + area.w; ++y)
        for (int x = area.x; x < area.x + area.z; ++x)
            if (IsInk(image.At(x, y))) ++rows[size_t(y - area.y)];
    return rows;
}

std::vector<glm::ivec2> InnerGaps(const std::vector<int>& columns) {
    std::vector<glm::ivec2> gaps;
    auto first = std::find_if(columns.begin(), columns.end(), [](int c) { return c > 0; });
    auto last = std::find_if(columns.rbegin(), columns.rend(), [](int c) { return c > 0; });
    // No ink means no inside; this also covers an empty vector.
    if (first == columns.end()) return gaps;
    // For 0 2 0 0 3 0, begin is 1 and end is 5, so the outer zeros are skipped and the one gap is
    // [2, 3].
    const int begin = int(first - columns.begin()),
              end = int(columns.rend() - last);  // end exclusive
    for (int x = begin; x < end; ++x) {
        if (columns[size_t(x)] > 0) continue;
        int start = x;
        while (x < end && columns[size_t(x)] == 0) ++x;
        // x now stands on the ink column that closes the gap, which the outer loop may step over.
        gaps.push_back({start, x - 1});
    }
    return gaps;
}

engine::PixelImage Crop(const engine::PixelImage& image, PixelRect area) {
    area = Clip(image, area);
    // Near an edge the crop is smaller than asked for, and InkDifference treats unequal sizes as
    // wholly different.
    engine::PixelImage out(area.z, area.w);
    for (int y = 0; y < area.w; ++y)
        for (int x = 0; x < area.z; ++x) out.Set(x, y, image.At(area.x + x, area.y + y));
    return out;
}

engine::PixelImage MirrorHorizontally(const engine::PixelImage& image) {
    engine::PixelImage out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.Set(image.width - 1 - x, y, image.At(x, y));
    return out;
}

double InkDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
    // Pictures that cannot be compared count as fully different; returning here also avoids
    // dividing by zero.
    if (a.width != b.width || a.height != b.height || a.empty()) return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += IsInk(a.At(x, y)) != IsInk(b.At(x, y));
    return double(differing) / (double(a.width) * a.height);
}

bool SavePicture(const engine::PixelImage& image, const std::string& name) {
    const char* dir = std::getenv("VELMORA_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "pictures";
    // An existing folder is fine, but a failure to create one throws; the returned bool covers
    // just the PNG write.
    std::filesystem::create_directories(folder);
    return engine::ImageCodec::WritePng((folder / name).string(), image);
}

}  // namespace velmora::pictures
