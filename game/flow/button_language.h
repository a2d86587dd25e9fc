#pragma once
// One row of the language list: a click asks the dialog to switch to this
// row's language. It binds itself to the Button on its object.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"

namespace velmora::game {

class ButtonLanguage : public engine::Component {
  public:
    int indexLang = 0;
    engine::Ref<engine::SceneObject> listLanguageBox;

    void Start() override;
    void ClickButton();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    bool bound_ = false;
};

}  // namespace velmora::game
