#pragma once
// An in-run buy button: spends a head start (the hoverbike, once the hero
// reports free space above) or a score booster. The copies are named by
// their item ("headStart", "scoreBooster") and stack in the HUD.
#include <string>

#include "engine/core/component.h"

namespace velmora::game {

class ButtonItemBuy : public engine::Component {
  public:
    std::string codeItem;  // "headStart" or "scoreBooster"

    void ClickButton();
    // The closing animation frees this place: the other buttons slide down.
    void AddForeDown();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void ShowCount(int count);
};

}  // namespace velmora::game
