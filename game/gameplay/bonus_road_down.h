#pragma once
// On a bonus-road piece: when the runner lands on it, it dips, springs back
// and, a moment later, drops away under the runner.
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class BonusRoadDown : public engine::Component {
  public:
    ObjectRef parentTran;
    glm::vec2 timeFall{0.1f, 0.5f};
    float timeDownStart = 0.2f;
    float timeDownEnd = 0.4f;
    float timeDownTrap = 2;
    float speedDownStart = 16;
    float speedDownEnd = 8;
    float speedDownTrap = 70;
    bool statusRun = false;
    float runStart = 0;
    float runEnd = 0;
    float runTrap = 0;
    bool startRunStart = false;
    bool startRunEnd = false;
    bool startRunTrap = false;
    int percentPlay = 100;

    bool GetStatusTrap() const { return startRunTrap; }
    void StartTrap();
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void MoveDown(float amount);
};

}  // namespace velmora::game
