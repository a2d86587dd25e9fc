/*
 * Lays text out in real pixels and draws one quad per glyph, dividing by the scale to get back to
 * canvas units. Lay serves both measuring and drawing, each with its own cache, because they ask
 * for different widths and would keep overwriting a shared one. Any new input to the layout must
 * also join the comparison in Lay, or labels will show a stale result.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/text/glyph_atlas.h"
#include "engine/ui/ui_mesher.h"

namespace velmora::engine {

// Labels without fonts read this list at each layout, so a change reaches them the next time they
// are drawn.
std::vector<FontPtr>& Label::DefaultFonts() {
    static std::vector<FontPtr> fonts;
    return fonts;
}

const TextLayout& Label::Lay(float scale, float widthUnits, Laid& laid) const {
    const std::vector<FontPtr>& use = fonts.empty() ? DefaultFonts() : fonts;
    // Lay out at the real pixel size so text stays crisp on any screen.
    const int pixelSize = std::max(1, int(std::lround(fontSize * scale)));
    // Zero stands for no width limit, used for labels that don't wrap and for measuring.
    const float maxWidth = wrap && widthUnits > 0 ? widthUnits * scale : 0;
    TextStyle& style = laid.style;
    // Glyph texture coordinates belong to one atlas generation, so a new generation forces a fresh
    // layout even when the text is the same.
    if (laid.valid && style.fonts == use && laid.text == text && style.pixelSize == pixelSize &&
        style.maxWidth == maxWidth && laid.alignment == alignment &&
        style.lineSpacing == lineSpacing && style.richText == richText &&
        laid.layout.atlasGeneration == GlyphAtlas::Shared().generation())
        return laid.layout;
    if (style.fonts != use) style.fonts = use;  // assigning keeps the vector's capacity
    style.pixelSize = pixelSize;
    style.color = {255, 255, 255, 255};  // the label's colour multiplies the glyphs
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 is the right column
    // and 5 / 3 = 1 the middle row.
    const int column = int(alignment) % 3;
    style.align = column == 0   ? TextAlign::Left
                  : column == 1 ? TextAlign::Center
                                : TextAlign::Right;
    style.maxWidth = maxWidth;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    TextLayouter::ForThisThread().LayOut(text, style, laid.layout);
    laid.text = text;
    laid.alignment = alignment;
    laid.valid = true;
    return laid.layout;
}

bool Label::CallMethod(std::string_view method, const MethodArg& arg) {
    if (method == "SetText") {
        text = ArgString(arg);
        return true;
    }
    return Graphic::CallMethod(method, arg);
}

// Measures without wrapping, so the width is that of the longest line. Empty text or no fonts
// gives zero; canvasScale must be above zero.
glm::vec2 Label::PreferredSize(float canvasScale) const {
    if (text.empty() || (fonts.empty() && DefaultFonts().empty())) return glm::vec2(0);
    return Lay(canvasScale, 0, measured_).size / canvasScale;
}

void Label::Populate(UiMesher& mesher, const glm::mat4& toCanvas) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty() || (fonts.empty() && DefaultFonts().empty())) return;
    const float scale = mesher.scale();
    UiRect r = rt->rect();
    const TextLayout& layout = Lay(scale, r.size().x, drawn_);
    glm::vec2 sizeUnits = layout.size / scale;
    int row = int(alignment) / 3;
    // Top-left of the text block in local units (y up).
    float top = row == 0   ? r.max.y
                : row == 1 ? r.center().y + sizeUnits.y * 0.5f
                           : r.min.y + sizeUnits.y;
    // Kept for wrapped text, where the layout has already aligned each line.
    float left = r.min.x;
    if (!wrap) {  // a wrapped block already spans the rectangle's width
        int column = int(alignment) % 3;
        left = column == 0   ? r.min.x
               : column == 1 ? r.center().x - sizeUnits.x * 0.5f
                             : r.max.x - sizeUnits.x;
    }
    const Texture* atlas = GlyphAtlas::Shared().texture().get();
    for (const LaidGlyph& g : layout.glyphs) {
        // Glyph positions are pixels going down from the block's top left: (15, 30) at scale 1.5
        // is 10 units right and 20 down.
        glm::vec2 p0{left + g.position.x / scale, top - g.position.y / scale};
        glm::vec2 p1{p0.x + g.size.x / scale, p0.y - g.size.y / scale};
        glm::vec2 local[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(toCanvas * glm::vec4(local[i], 0, 1));
        // Same corner order as local, bottom left first; the bottom takes uvMax.y because v grows
        // downwards.
        glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y},
                            {g.uvMax.x, g.uvMax.y},
                            {g.uvMax.x, g.uvMin.y},
                            {g.uvMin.x, g.uvMin.y}};
        // Bytes become 0..1, so a white glyph takes the label's colour unchanged and a coloured
        // one is multiplied by it.
        glm::vec4 c = EffectiveColor() * (glm::vec4(g.color) / 255.0f);
        mesher.Quad(corners, uvs, c, atlas, true);
    }
}

}  // namespace velmora::engine
