#pragma once
// On a light of a fence: red, green, yellow, red... at random intervals.
// Only a look; it has no effect on play.
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "game/state/modules_types.h"

namespace velmora::engine {
class MeshRenderer;
}

namespace velmora::game {

class ChangeLightFence : public engine::Component {
  public:
    engine::MaterialPtr lightRed;
    engine::MaterialPtr lightGreen;
    engine::MaterialPtr lightYellow;  // may be empty: red, green, red...
    glm::vec2 timeChange{5, 10};
    bool lightRedNow = true;
    bool lightYellowNow = false;
    engine::MeshRenderer* myMesh = nullptr;

    void Start() override;
    void UpdateNewLight();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void SetMaterial(const engine::MaterialPtr& material);
    void ScheduleNext();
};

}  // namespace velmora::game
