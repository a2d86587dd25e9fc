#pragma once
// A catalogue list entry: its button asks the page in view (the components
// of the current main camera) to focus the entry's item, by the operation
// name the entry was authored with, then highlights itself. A highlighted
// entry's model turns; the others stand still at their rest angle.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace velmora::game {

class ChangeImageClick : public engine::Component {
  public:
    std::string codeObject;
    engine::SpritePtr spriteFrontButton, spriteOriginButton;
    glm::vec4 colorFontButton{1, 0.86f, 0.25f, 1}, colorOriginButton{1, 1, 1, 1};

    void ButtonClick(const std::string& nameFunction);
    void OpenImageFront();
    void CloseImageFront();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void Look(const engine::SpritePtr& sprite, glm::vec4 color, bool turning);
};

}  // namespace velmora::game
