#pragma once
// The save-me box after a crash: pay 2^n keys to continue within the window
// (counted in physics steps, so it stands still while paused), or let the
// run end.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageSaveMe : public engine::Component {
  public:
    ObjectRef iconCooldown;  // the fill bar
    LabelRef textKey, totalTextKey, textSaveMe, textButUpVideo;
    ObjectRef butShareVideo;
    int timeCooldown = 3;
    bool mesShow = false;
    int totalTime = 0, tunTime = 0;

    void StartShowMessage();
    void ButtonSaveMeClick();
    void PanelOutsideClick();
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
