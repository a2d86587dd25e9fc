#pragma once
// The animated "Loading" label: the word followed by one, two, three and no
// full stops, a step a second.
#include <string>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class TextLoading : public engine::Component {
  public:
    LabelRef textLoading;
    std::string originText = "Loading";
    int numDots = 0;
    std::string shownText;  // what the label shows

    void CallStart();
    void UpdateText();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
