#pragma once
// What the HUD slot rule needs to know of a power-up's timer panel: its slot
// and item. The power-up code derives its timer panel from this class and
// installs its factory; the base alone keeps the slots right.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "game/state/modules_forward.h"
#include "game/state/type_items.h"

namespace velmora::game {

class ItemTimerPanel : public engine::Component {
  public:
    int slotPanel = 0;
    TypeItems typeItem = TypeItems::coin;
    glm::vec2 timeUseItem{0.0f};           // duration range, seconds
    std::shared_ptr<engine::Sprite> icon;  // shown on the child "Icon"

    // A renewed pickup restarts the running panel's timer with a new range.
    virtual void RestartTimer(glm::vec2 range) { timeUseItem = range; }

    // Adds the panel component to a fresh panel copy.
    using Factory = std::function<ItemTimerPanel*(engine::SceneObject&)>;
    static Factory& factory();
};

}  // namespace velmora::game
