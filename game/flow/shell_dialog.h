#pragma once
// A dialog of later work (missions, free rewards, rating, sharing, online):
// it opens with its title and closes on its close button or the back key.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/text_table.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class ShellDialog : public engine::Component {
  public:
    LabelRef textTitle;
    const LanguageTexts* title = nullptr;

    void OnEnable() override;
    void ButtonCloseClick();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    uint64_t shownFrame_ = UINT64_MAX;
};

}  // namespace velmora::game
