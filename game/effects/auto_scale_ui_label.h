#pragma once
// A label whose background grows with its text: a fixed width plus a width
// per character, the label keeping its margin inside the background.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace velmora::game {

class AutoScaleUILabel : public engine::Component {
  public:
    float widthStart = 100;
    float widthPerUnit = 7;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Label> myText;
    float deltaWidth = 0;

    void Start() override;
    void Update() override;
};

}  // namespace velmora::game
