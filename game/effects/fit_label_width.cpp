#include "game/effects/fit_label_width.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace velmora::game {

void FitLabelWidth::Start() {
    label_ = gameObject().GetComponent<engine::Label>();
    if (label_) authoredSize_ = label_->fontSize;
}

void FitLabelWidth::Update() {
    engine::RectTransform* rect = label_ ? label_->rectTransform() : nullptr;
    if (!rect) return;
    const float width = rect->size().x;
    if (label_->text == fittedText_ && label_->fonts == fittedFonts_ && width == fittedWidth_)
        return;
    fittedText_ = label_->text;
    fittedFonts_ = label_->fonts;
    fittedWidth_ = width;
    label_->fontSize = authoredSize_;
    const float needed = label_->PreferredSize().x;
    if (needed <= width || needed <= 0) return;
    // Text is laid out at whole pixel sizes, so the proportional size is
    // taken down to a whole one, then stepped down while it still does not
    // fit with a little room for the rounding on other screens.
    const float smallest = authoredSize_ * minScale;
    float size = std::max(smallest, std::floor(authoredSize_ * width / needed));
    label_->fontSize = size;
    for (int step = 0; step < 4 && size > smallest && label_->PreferredSize().x > width * 0.98f;
         ++step)
        label_->fontSize = size = std::max(smallest, size - 1);
}

}  // namespace velmora::game
