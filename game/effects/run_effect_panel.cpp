/*
 * Start and CallClose both go through FireTrigger, which does nothing when the object has no
 * Animator.
 */
#include "game/effects/run_effect_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace velmora::game {

void RunEffectPanel::Start() {
    // Returning here also skips the timed Destroy, so with startOpen off this component never
    // removes the panel.
    if (!startOpen) return;
    FireTrigger("TriOpen");
    engine::World::Destroy(&gameObject(), timeRun);
}

void RunEffectPanel::CallClose() { FireTrigger("TriClose"); }

void RunEffectPanel::FireTrigger(const char* trigger) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetTrigger(trigger);
}

bool RunEffectPanel::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "CallClose") return CallClose(), true;
    return false;
}

}  // namespace velmora::game
