#pragma once
// The pause box: stops game time while it is shown (the phase stays
// "play"), resumes through the count-down, or leaves the run for the menu,
// banking the run's coins and best score.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessagePauseGame : public engine::Component {
  public:
    ObjectRef countTimeResume;  // the count-down box
    ObjectRef butShareVideo;
    LabelRef textSetting, textGoHome, textButUpVideo;

    void ShowMessageBox();
    void ButtonCloseClick();
    void ButtonHomeClick();
    void UpdateLanguages();
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    uint64_t shownFrame_ = UINT64_MAX;  // the back key that opened the box does not close it
};

}  // namespace velmora::game
