#pragma once
// Count-up of a score label: the number rises to its target in equal steps
// over `timeEffect` physics steps while the label pulses to `colorEffect` and
// `addSizeFont` points larger and back, then it shows the exact target in
// its own colour and size.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/label.h"

namespace velmora::game {

class EffectUpScore : public engine::Component {
  public:
    int timeEffect = 10;
    int timeHalfEffect = 5;
    glm::vec4 colorEffect{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    int addSizeFont = 5;
    engine::Ref<engine::Label> myText;
    glm::vec4 oldColor{1.0f};
    float oldSize = 20;
    float stepScore = 0;
    glm::vec4 stepColor{1.0f};
    float stepSize = 0;
    float scoreNew = 0;
    float scoreRun = 0;
    int runTime = 0;
    bool mesEffect = false;
    bool runUp = true;

    void Start() override;
    void FixedUpdate() override;
    void StartEffect(float score);
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    // Pages start the effect right after showing a page for the first time,
    // before this component's first frame, so the label's own look is taken
    // at whichever comes first.
    void CaptureLabel();
    void ShowNumber(float value);
    bool captured_ = false;
};

}  // namespace velmora::game
