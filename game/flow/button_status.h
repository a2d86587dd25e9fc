#pragma once
// The enabled and disabled look of a button (pause, lobby kick and start,
// share video): the button becomes clickable or not and its background,
// text and icon take the matching colours.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace velmora::game {

class ButtonStatus : public engine::Component {
  public:
    engine::Ref<engine::Image> myBackground;
    engine::Ref<engine::Label> myText;  // may be absent
    engine::Ref<engine::Image> myIcon;  // may be absent
    glm::vec4 enableColorBackground{1.0f};
    glm::vec4 disableColorBackground{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 enableColorText{1.0f};
    glm::vec4 disableColorText{0.7f, 0.7f, 0.7f, 1.0f};

    void Enable();
    void Disable();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void Apply(bool clickable, glm::vec4 background, glm::vec4 text);
};

}  // namespace velmora::game
