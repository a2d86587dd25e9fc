#pragma once
// The not-enough-keys box: shows the keys needed and owned; retry after
// buying keys, or end the run.
#include "engine/core/component.h"

namespace velmora::game {

class MessageBuyKeys : public engine::Component {
  public:
    void StartShowMessage();
    void ButtonApply();
    void ButtonCancel();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
