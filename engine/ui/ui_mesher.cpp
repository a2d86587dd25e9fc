#include "engine/ui/ui_mesher.h"

#include <algorithm>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace velmora::engine {

namespace {
glm::u8vec4 ToBytes(glm::vec4 c) {
    c = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}
}  // namespace

UiDrawCommand& UiMesher::CommandFor(const Texture* texture, bool alphaOnly) {
    if (list_.commands.empty() || list_.commands.back().texture != texture ||
        list_.commands.back().alphaOnlyTexture != alphaOnly || list_.commands.back().clip != clip_) {
        UiDrawCommand c;
        c.texture = texture;
        c.alphaOnlyTexture = alphaOnly;
        c.clip = clip_;
        c.firstIndex = static_cast<uint32_t>(list_.indices.size());
        list_.commands.push_back(c);
    }
    return list_.commands.back();
}

void UiMesher::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color, const Texture* texture,
                    bool alphaOnly) {
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    glm::vec2 white[4];
    if (!texture) {  // plain colour: the atlas's white texel joins the text's batch
        const GlyphAtlas& atlas = GlyphAtlas::Shared();
        texture = atlas.texture().get();
        alphaOnly = true;
        for (auto& w : white) w = atlas.whiteUv();
        uvs = white;
    }
    UiDrawCommand& cmd = CommandFor(texture, alphaOnly);
    uint32_t base = static_cast<uint32_t>(list_.vertices.size());
    glm::u8vec4 c = ToBytes(color);
    for (int i = 0; i < 4; ++i) list_.vertices.push_back({ToScreen(corners[i]), uvs[i], c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
    cmd.indexCount += 6;
}

void UiMesher::Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color,
                       const Texture* texture) {
    color.a *= alpha;
    if (color.a <= 0.0f || count < 3) return;
    std::vector<glm::vec2> white;
    bool alphaOnly = false;
    if (!texture) {
        const GlyphAtlas& atlas = GlyphAtlas::Shared();
        texture = atlas.texture().get();
        alphaOnly = true;
        white.assign(size_t(count), atlas.whiteUv());
        uvs = white.data();
    }
    UiDrawCommand& cmd = CommandFor(texture, alphaOnly);
    uint32_t base = static_cast<uint32_t>(list_.vertices.size());
    glm::u8vec4 c = ToBytes(color);
    for (int i = 0; i < count; ++i) list_.vertices.push_back({ToScreen(points[i]), uvs[i], c});
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + i);
        list_.indices.push_back(base + i + 1);
        cmd.indexCount += 3;
    }
}

}  // namespace velmora::engine
