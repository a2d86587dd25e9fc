#pragma once
// An upgrade row's button: buys the next level at the level's price. A
// refusal shows in place of the level bar, in red, for one second.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class ButtonUpgradesItem : public engine::Component {
  public:
    int codeItem = 0;
    engine::Ref<engine::SceneObject> progressBox;
    engine::Ref<engine::Label> textCost, textNote, textCoin;
    glm::vec4 colorError{1, 0, 0, 1};
    glm::vec4 originColorNote{1, 1, 1, 1};
    float maxCost = 256000;

    void Start() override;
    void ButtonClick();
    void ReturnValueTotal();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ShowError(const std::string& text);
};

}  // namespace velmora::game
