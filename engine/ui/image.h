#pragma once
// A picture or a plain colour filling its rectangle, optionally only partly
// (timers and progress bars fill horizontally, vertically or radially).
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace velmora::engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    SpritePtr sprite;  // none: a plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    // Horizontal: from the left (false) or right (true); vertical: from the
    // bottom or the top; radial: clockwise from the top, or anticlockwise.
    bool fillFromEnd = false;
    bool preserveAspect = false;

    void Populate(UiMesher& mesher, const glm::mat4& toCanvas) override;
    // "SetFillAmount" (float) and "SetPictureShown" (0/1), for code that
    // knows the picture only as an object.
    bool CallMethod(std::string_view method, const MethodArg& arg) override;
};

}  // namespace velmora::engine
