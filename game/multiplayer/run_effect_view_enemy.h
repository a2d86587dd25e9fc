#pragma once
// The opponent-view panel in a corner of the race HUD: the opponent's avatar
// and live picture while the race runs, then the outcome banner ("YOU WIN" /
// "YOU LOSE") once per race. A win counts towards the milestones; their
// coins are credited and saved in one transaction with the milestone itself,
// so a milestone is never marked paid without its coins. At the end of the
// outcome animation (outcomeSeconds) the race result box opens.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class RunEffectViewEnemy : public engine::Component {
  public:
    LabelRef textMessage;
    glm::vec4 colorWin{0, 1, 0, 1}, colorLose{1, 0, 0, 1};
    AudioClipRef audioEffect;
    engine::Ref<engine::Image> avatarEnemy, imageCheck;
    ObjectRef imageLoading;
    bool statusRun = false;
    ObjectRef modelResultOnline;
    bool mesWin = true;
    std::string stringTitle;
    int bonusCoins = 0;
    // How long the outcome shows before the result box.
    float outcomeSeconds = 2.0f;

    void Update() override;
    void ResetView();
    void StartView(bool gameWin);
    void HideEffect();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void PayWin();
    void PlaceResultModel(const Template& model);
};

}  // namespace velmora::game
