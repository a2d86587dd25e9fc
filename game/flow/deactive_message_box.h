#pragma once
// Hooks that a dialog's animations call by name: the closing animation hides
// the dialog at its end, the opening one plays the dialog sound.
#include "engine/core/component.h"

namespace velmora::game {

class DeactiveMessageBox : public engine::Component {
  public:
    void DeactiveBox();
    void PlayAudioShow();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
