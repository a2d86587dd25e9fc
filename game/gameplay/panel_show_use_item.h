#pragma once
// The countdown of a timed power-up on its HUD panel. Counts in physics
// steps; flights pause every panel but their own. When time is up the panel
// closes once: its close animation, then 0.3 s later the power-up ends and
// the panels above it in its column move down a row. A renewed pickup in
// that window cancels the pending close and the power-up runs on.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/state/item_timer_panel.h"

namespace velmora::engine {
class Image;
}

namespace velmora::game {

class PanelShowUseItem : public ItemTimerPanel {
  public:
    bool handleContent = true;  // closing ends the power-up

    // Makes every new timer panel a counting one.
    static void Install();

    void Start() override;
    void FixedUpdate() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
    void RestartTimer(glm::vec2 range) override;

    void ResetTime(glm::vec2 range);
    void RemovePanel(bool handleContentInput);
    void DestroyPanel();
    // Closes every panel of that power-up, ending it.
    static void RemoveProgress(TypeItems codeItem);
    // Whether a panel of that power-up is shown.
    static bool Showing(TypeItems codeItem);

    int totalTime() const { return totalTime_; }
    int runTimeCool() const { return runTimeCool_; }
    bool closing() const { return closing_; }

  private:
    void SetClosePanel();
    void Push();

    int totalTime_ = 0;
    int runTimeCool_ = 0;
    bool closing_ = false;
};

}  // namespace velmora::game
