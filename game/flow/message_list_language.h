#pragma once
// The language list dialog opened from the settings box: one row per offered
// language, each named in its own language and font. Choosing a row switches
// the language, saves it, refreshes the screens that are open and closes.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"

namespace velmora::game {

class MessageListLanguage : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> settingBox;
    engine::Ref<engine::SceneObject> pauseBox;
    // Parent of the rows; holds the first row, named "Item".
    engine::Ref<engine::SceneObject> contentList;
    engine::Ref<engine::Label> textTitle;
    // The builder of the "Item" row: the engine copies rows from templates,
    // so the other rows are made from it (named "Item(Clone)").
    engine::ObjectTemplate rowTemplate;

    void StartShowMessage();
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void FillRow(engine::SceneObject& row, int indexLang);
    void RefreshOpenScreens();
};

}  // namespace velmora::game
