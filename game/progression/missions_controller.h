#pragma once
// The mission box: collect a number of one kind of pickup in one run.
#include "game/progression/goal_box_controller.h"

namespace velmora::game {

class MissionsController : public GoalBoxController {
  public:
    engine::Ref<engine::Image> iconRequire, iconResult;
    engine::Ref<engine::Label> numRequire, numResult;

    // The main page asks its goal controllers to refresh the HUD panel
    // when a run starts ("UpdateValueMissions").
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    Kind GoalKind() const override;
    void SetValueContent(const std::string& record) override;
};

}  // namespace velmora::game
