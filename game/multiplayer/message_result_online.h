#pragma once
// The race result box. Its OK ends the race run as a run end does: the
// advert pacing, the next track, the best score and this run's coins banked
// (once, however often OK is pressed), then back to the main page.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageResultOnline : public engine::Component {
  public:
    LabelRef textButOkay;

    void ShowMessageBox();
    void UpdateLanguages();
    void ButtonOkayClick();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    bool open_ = false;
};

}  // namespace velmora::game
