#pragma once
// The room screen: the room's name with "(1/2)" or "(2/2)", who the
// competitor is, and the host's kick and start buttons (enabled only when
// the guest is in).
#include "engine/core/component.h"
#include "game/state/modules_types.h"

namespace velmora::game {

class MessageRoom : public engine::Component {
  public:
    LabelRef textTitleMessage, nameCompetitor;
    ObjectRef butKick, butStart;

    void CallStart();
    void ResetDefault();
    void UpdateStatus();
    void ButtonKick();
    void ButtonStart();
    void ButtonClose();
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override;

  private:
    void SetButtons(bool enabled);
};

}  // namespace velmora::game
