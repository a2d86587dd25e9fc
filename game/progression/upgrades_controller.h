#pragma once
// The label of one upgrade row: the next level's price and the level bar.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace velmora::game {

class UpgradesController : public engine::Component {
  public:
    int codeItem = 0;
    engine::Ref<engine::Image> progressBox;  // filled horizontally, level / maxLevelItem
    engine::Ref<engine::Label> textCost, textNote;
    float maxCost = 256000;

    void Start() override;
    void LoadDataNow();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
