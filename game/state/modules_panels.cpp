// Floating score labels and the power-up timer panels of the HUD.
#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/state/item_timer_panel.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {

engine::SceneObject* Modules::ShowPanelEffectAddPoint(int pointAdd, glm::vec3 location,
                                                      engine::SceneObject* parent,
                                                      float timeDestroy) {
    if (!panelEffectAddPoint.valid()) return nullptr;
    engine::SceneObject* label = panelEffectAddPoint.Instantiate(location, glm::vec3(0.0f));
    label->SetParent(parent, false);
    scene_messages::SetText(GetChildObject(label, "TextXPoint"), "+" + std::to_string(pointAdd));
    engine::World::Destroy(label, timeDestroy);
    return label;
}

engine::SceneObject* Modules::SetPanelShowItem(TypeItems item, const Picture& icon) {
    engine::SceneObject* container = containMesItems.Get();
    if (!container) return nullptr;

    // 1. A running power-up's panel is refreshed, not doubled.
    std::set<int> usedSlots;
    for (size_t i = 0; i < container->childCount(); ++i) {
        engine::SceneObject* child = container->GetChild(i);
        if (child->IsDestroyRequested()) continue;
        ItemTimerPanel* panel = child->GetComponent<ItemTimerPanel>();
        if (!panel) continue;
        if (panel->typeItem == item) {
            scene_messages::ResetTrigger(child, "TriOpen");
            scene_messages::ResetTrigger(child, "TriClose");
            scene_messages::SetTrigger(child, "TriOpen");
            panel->RestartTimer(GetTimeItemUse(item));
            return child;
        }
        usedSlots.insert(panel->slotPanel);
    }

    // 2. The head-start and score-booster buttons take the left column while
    // the player owns any, so panels then go to odd (right) slots only.
    const bool reserved = totalHeadStart != 0 || totalScoreBooster != 0;
    int slot = reserved ? 1 : 0;
    if (!usedSlots.empty()) {
        const int last = *usedSlots.rbegin();
        for (int s = 0; s <= last + 2; ++s) {
            if (usedSlots.count(s) || (reserved && s % 2 == 0)) continue;
            slot = s;
            break;
        }
    }

    // 3. Even slots stack in the left column, odd ones in the right.
    const bool left = slot % 2 == 0;
    const Template& shape = left ? panelShowEatItemsLeft : panelShowEatItemsRight;
    if (!shape.valid()) {
        engine::log::Warn("no timer panel template for slot {}", slot);
        return nullptr;
    }
    const glm::vec3 place(left ? -490.0f : 250.0f, 60.0f * static_cast<float>(slot / 2), 0.0f);
    engine::SceneObject* copy = shape.Instantiate(place, glm::vec3(0.0f));
    copy->SetParent(container, false);
    ItemTimerPanel* panel = ItemTimerPanel::factory()(*copy);
    panel->slotPanel = slot;
    panel->typeItem = item;
    panel->timeUseItem = GetTimeItemUse(item);
    panel->icon = icon;

    // 4. The panel shows its icon; the timer starts full and the number shows the boards left after
    // this one.
    if (engine::SceneObject* iconObject = copy->FindChild("Icon"))
        if (auto* image = iconObject->GetComponent<engine::Image>(); image && icon)
            image->sprite = icon;
    scene_messages::SetFillAmount(copy->FindChild("RunTime"), 1.0f);
    scene_messages::SetText(copy->FindChild("Number"),
                            item == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : "");
    scene_messages::SetTrigger(copy, "TriOpen");
    return copy;
}

}  // namespace velmora::game
