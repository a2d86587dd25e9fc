#pragma once
// The count-down box shown when a paused run resumes: a number counts down
// from `numberBegin` in real time, then game time runs again.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageTimeCount : public engine::Component {
  public:
    Template effectTimeShow;  // the counting number
    glm::vec3 pointShow{0, -35, 0};
    int numberBegin = 3;
    LabelRef textStartIn;

    void StartCount();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
