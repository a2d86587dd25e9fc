#pragma once
// On the root of a goal box's dialog: the box's controller lives on the main
// page, where it fetches and counts while the dialog is hidden, so the
// dialog passes on what its opening asks of it.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace velmora::game {

class GoalBoxController;

class GoalBoxDialog : public engine::Component {
  public:
    engine::Ref<GoalBoxController> controller;

    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;
};

}  // namespace velmora::game
