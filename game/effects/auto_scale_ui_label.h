#pragma once
// A label whose background grows with its text: a fixed width plus a width
// per character, the label keeping its margin inside the background. It
// measures only when the text, the widths or either rectangle's size moved
// since it last laid them out, and keeps its scratch storage between.
#include <string>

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

  private:
    bool UpToDate(const engine::RectTransform* labelRect) const;

    std::string laidOutText_;
    std::u32string characters_;  // scratch of the last decode
    float laidOutStart_ = 0, laidOutPerUnit_ = 0;
    glm::vec2 laidOutBackground_{-1}, laidOutLabel_{-1};
};

}  // namespace velmora::game
