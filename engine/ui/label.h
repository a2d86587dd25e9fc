#pragma once
// A text in its rectangle: font per label (with fallbacks), size in
// reference units, colour, nine-way alignment, wrapping, colour tags.
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace velmora::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }
    std::string text;
    std::vector<FontPtr> fonts;  // the label's font first, then fallbacks
    float fontSize = 20;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;  // off for names that players type
    float lineSpacing = 1.0f;

    // Width and height the text needs at the current canvas scale, in reference units.
    glm::vec2 PreferredSize(float canvasScale = 1.0f) const;
    void Populate(UiMesher& mesher, const glm::mat4& toCanvas) override;
    // "SetText" (string), for code that knows the label only as an object.
    bool CallMethod(std::string_view method, const MethodArg& arg) override;
    // Fonts every new label gets when it has none (set once by the game).
    static std::vector<FontPtr>& DefaultFonts();

  private:
    // A layout, the style it was made with and the text, all kept: an
    // unchanged label lays nothing out, and one whose text changes every
    // frame (a score) lays out into the same storage, allocating nothing
    // once warm (the layouter's buffers are shared by every label). One for
    // drawing, one for measuring.
    struct Laid {
        std::string text;
        TextStyle style;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool valid = false;
        TextLayout layout;
    };
    const TextLayout& Lay(float scale, float widthUnits, Laid& laid) const;
    mutable Laid drawn_;
    mutable Laid measured_;
};

}  // namespace velmora::engine
