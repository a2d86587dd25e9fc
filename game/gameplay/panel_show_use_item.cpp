/*
 * Runs a timer panel from creation to removal. FixedUpdate counts runTimeCool_ up to totalTime_,
 * then closing_ stops the count while a delayed DestroyPanel, which CallMethod answers by name, is
 * pending. Panels reach one another through the children of Modules::containMesItems, and
 * slotPanel gives each its place in two columns.
 */
#include "game/gameplay/panel_show_use_item.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ui/image.h"
#include "game/gameplay/hero_controller.h"
#include "game/state/modules.h"
#include "game/state/scene_messages.h"

namespace velmora::game {
namespace {

// Children already due for destruction are skipped, so a panel on its way out is neither moved nor
// reported as showing.
template <class Fn>
void ForEachPanel(Fn fn) {
    engine::SceneObject* container = Modules::containMesItems.Get();
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) {
        engine::SceneObject* child = container->GetChild(i);
        if (child->IsDestroyRequested()) continue;
        if (auto* panel = child->GetComponent<PanelShowUseItem>()) fn(*panel);
    }
}

}  // namespace

void PanelShowUseItem::Install() {
    // Panels created before this hook is set do not get this class from it.
    ItemTimerPanel::factory() = [](engine::SceneObject& panel) -> ItemTimerPanel* {
        return panel.AddComponent<PanelShowUseItem>();
    };
}

void PanelShowUseItem::Start() {
    Push();
    ResetTime(timeUseItem);
}

void PanelShowUseItem::Push() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        // The body may be at rest when a panel below it goes, so it is woken before the shove.
        body->WakeUp();
        body->AddForce({1, -7000});
    }
}

void PanelShowUseItem::ResetTime(glm::vec2 range) {
    const float seconds = engine::Random::Range(range.x, range.y);
    // The drawn time is rounded to whole seconds before it becomes steps, so 7.6 counts as 8.
    totalTime_ = Modules::SecondsToTimePerFrame(static_cast<int>(std::nearbyint(seconds)));
    runTimeCool_ = 0;
}

void PanelShowUseItem::RestartTimer(glm::vec2 range) {
    ItemTimerPanel::RestartTimer(range);
    // A renewal inside the closing window keeps the panel and its power-up.
    if (closing_) {
        closing_ = false;
        // Must use the name given to Invoke in SetClosePanel; a close left pending would end the
        // renewed power-up.
        CancelInvoke("DestroyPanel");
    }
    ResetTime(range);
}

void PanelShowUseItem::FixedUpdate() {
    if (Modules::statusGame == StatusGame::over) {
        engine::World::Destroy(&gameObject());
        return;
    }
    if (closing_) return;
    // Tested before counting, so RemovePanel can close a panel simply by making the two counters
    // equal.
    if (runTimeCool_ >= totalTime_) {
        scene_messages::SetFillAmount(gameObject().FindChild("RunTime"), 0);
        SetClosePanel();
        return;
    }
    const bool flight = typeItem == TypeItems::jetpack || typeItem == TypeItems::hoverbike;
    const bool flying = Modules::useRocket || Modules::useJumper || Modules::useCable;
    // Flight panels count in any phase that gets this far; the others need play and no flight or
    // jumper.
    if (flight || (Modules::statusGame == StatusGame::play && !flying)) ++runTimeCool_;
    // With 500 steps in total and 125 counted, the bar stands at 0.75.
    const float left = totalTime_ > 0 ? static_cast<float>(totalTime_ - runTimeCool_) /
                                            static_cast<float>(totalTime_)
                                      : 0.0f;
    scene_messages::SetFillAmount(gameObject().FindChild("RunTime"), left);
}

void PanelShowUseItem::SetClosePanel() {
    closing_ = true;
    scene_messages::SetTrigger(&gameObject(), "TriClose");
    Invoke("DestroyPanel", 0.3f);
}

bool PanelShowUseItem::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "DestroyPanel") {
        DestroyPanel();
        return true;
    }
    return ItemTimerPanel::CallMethod(method, arg);
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    // The close starts at the next FixedUpdate. On a panel already closing, only the new
    // handleContent matters, as DestroyPanel reads it.
    runTimeCool_ = totalTime_;
}

void PanelShowUseItem::DestroyPanel() {
    if (handleContent)
        if (HeroController* hero = HeroController::Main()) hero->EndTimedItem(typeItem);
    // Slots of equal parity share a column. When slot 1 leaves, 3 becomes 1 and 5 becomes 3, while
    // 0, 2 and 4 stay.
    const int column = slotPanel % 2;
    const int row = slotPanel;
    ForEachPanel([&](PanelShowUseItem& other) {
        if (&other == this || other.slotPanel % 2 != column || other.slotPanel <= row) return;
        other.slotPanel -= 2;
        other.Push();
    });
    engine::World::Destroy(&gameObject());
}

void PanelShowUseItem::RemoveProgress(TypeItems codeItem) {
    ForEachPanel([&](PanelShowUseItem& panel) {
        if (panel.typeItem == codeItem) panel.RemovePanel(true);
    });
}

bool PanelShowUseItem::Showing(TypeItems codeItem) {
    bool found = false;
    // A panel inside its closing window still counts, since its power-up has not ended yet.
    ForEachPanel([&](PanelShowUseItem& panel) { found = found || panel.typeItem == codeItem; });
    return found;
}

}  // namespace velmora::game
