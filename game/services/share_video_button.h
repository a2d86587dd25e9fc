#pragma once
// Sits on each share-video button (the menu's, the pause box's, the save-me
// box's): the dialogs refresh it by name ("RefreshShareButton") when they
// open, so the run flow needs none of the recorder's code.
#include "engine/core/component.h"

namespace velmora::game {

class ShareVideoButton : public engine::Component {
  public:
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
