#pragma once
// The challenge box: collect the letters of a word, in order, in one run.
#include "game/progression/goal_box_controller.h"

namespace velmora::game {

class ChallengeController : public GoalBoxController {
  public:
    engine::Ref<engine::Label> textValueText;

  protected:
    Kind GoalKind() const override;
    void SetValueContent(const std::string& record) override;
};

}  // namespace velmora::game
