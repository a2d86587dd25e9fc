/*
 * Turns rows of text into a small square picture. It finds the longest row, picks the largest
 * whole cell size that fits both ways, then writes each '#' as a shaded block straight into the
 * texture's pixels before wrapping the texture in a sprite. An empty pattern returns early with a
 * clear picture.
 */
#include "content/scenes/block_picture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace velmora::content {

engine::SpritePtr BlockPicture(const std::vector<const char*>& rows, glm::u8vec4 color) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture>(kSize, kSize);
    std::vector<uint8_t>& px = texture->pixels();
    std::fill(px.begin(), px.end(), 0);
    int columns = 0;
    for (const char* row : rows)
        columns = std::max(columns, static_cast<int>(std::string(row).size()));
    const int count = static_cast<int>(rows.size());
    if (count == 0 || columns == 0) return engine::Sprite::Whole(texture);
    // Whole-pixel cells leave a remainder, which the margins split: 8 rows of 10 columns give
    // cells of 6, left 2 and top 8. Past 64 rows or columns the cell is 0 and nothing is drawn.
    const int cell = kSize / std::max(count, columns);
    const int left = (kSize - cell * columns) / 2, top = (kSize - cell * count) / 2;
    for (int r = 0; r < count; ++r) {
        const std::string row = rows[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[c] != '#') continue;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                    uint8_t* p = &px[((top + r * cell + y) * kSize + left + c * cell + x) * 4];
                    for (int k = 0; k < 3; ++k)
                        p[k] = static_cast<uint8_t>(color[k] * (edge ? 0.7f : 1.0f));
                    p[3] = 255;
                }
        }
    }
    texture->MarkDirty();
    return engine::Sprite::Whole(texture);
}

}  // namespace velmora::content
