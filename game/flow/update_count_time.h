#pragma once
// The counting number of the count-down box. Its animation, in real time,
// calls UpdateValueCount once a second; at 0 the game runs again.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class UpdateCountTime : public engine::Component {
  public:
    ObjectRef parentMe;  // the count-down box
    int timeBegin = 3;
    LabelRef myText;

    void Show();
    void UpdateValueCount();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
