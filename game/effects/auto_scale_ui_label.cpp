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

void AutoScaleUILabel::Update() {
    if (!background || !myText) return;
    // Characters, not bytes: a Russian or Japanese name must not grow twice as fast.
    const auto characters = static_cast<float>(engine::DecodeUtf8(myText->text).size());
    const float width = widthStart + characters * widthPerUnit;
    background->SetSize({width, background->size().y});
    if (engine::RectTransform* labelRect = RectOf(myText.Get()))
        labelRect->SetSize({width - deltaWidth, labelRect->size().y});
}

}  // namespace velmora::game
