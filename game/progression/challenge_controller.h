#pragma once
// The challenge box: collect the letters of a word, in order, in one run.
#include "game/progression/goal_box_controller.h"

namespace velmora::game {

class ChallengeController : public GoalBoxController {
  public:
    engine::Ref<engine::Label> textValueText;

    // The main page asks its goal controllers to refresh the HUD panel
    // when a run starts ("UpdateValueChallenge").
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  protected:
    Kind GoalKind() const override;
    void SetValueContent(const std::string& record) override;
};

}  // namespace velmora::game
