/*
 * Start records how much wider the background is than the label, and Update uses that margin to
 * resize both whenever UpToDate finds a changed input.
 */
#include "game/effects/auto_scale_ui_label.h"

#include "engine/core/scene_object.h"
#include "engine/text/utf8.h"

namespace velmora::game {

namespace {
engine::RectTransform* RectOf(engine::Label* label) {
    return label ? label->rectTransform() : nullptr;
}
}  // namespace

void AutoScaleUILabel::Start() {
    myText = gameObject().GetComponent<engine::Label>();
    engine::RectTransform* labelRect = RectOf(myText.Get());
    if (background && labelRect) deltaWidth = background->size().x - labelRect->size().x;
}

// The caller must already have checked background and myText, which are dereferenced here.
bool AutoScaleUILabel::UpToDate(const engine::RectTransform* labelRect) const {
    return myText->text == laidOutText_ && widthStart == laidOutStart_ &&
           widthPerUnit == laidOutPerUnit_ && background->size() == laidOutBackground_ &&
           (!labelRect || labelRect->size() == laidOutLabel_);
}

void AutoScaleUILabel::Update() {
    if (!background || !myText) return;
    engine::RectTransform* labelRect = RectOf(myText.Get());
    if (UpToDate(labelRect)) return;
    // Characters, not bytes: a Russian or Japanese name must not grow twice as fast.
    engine::DecodeUtf8(myText->text, characters_);
    // With the default widths, a 10-character name gives 100 + 10 * 7 = 170.
    const float width = widthStart + static_cast<float>(characters_.size()) * widthPerUnit;
    background->SetSize({width, background->size().y});
    if (labelRect) labelRect->SetSize({width - deltaWidth, labelRect->size().y});
    laidOutText_ = myText->text;
    laidOutStart_ = widthStart;
    laidOutPerUnit_ = widthPerUnit;
    // Read back after SetSize, so the component's own resize does not count as a change on the
    // next frame.
    laidOutBackground_ = background->size();
    if (labelRect) laidOutLabel_ = labelRect->size();
}

}  // namespace velmora::game
