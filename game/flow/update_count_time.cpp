/*
 * Counts down by one per UpdateValueCount message; on reaching zero it restores normal game speed,
 * hides parentMe and destroys its own object.
 */
#include "game/flow/update_count_time.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"

namespace velmora::game {

void UpdateCountTime::Show() {
    if (myText) myText->text = std::to_string(timeBegin);
}

void UpdateCountTime::UpdateValueCount() {
    // A message that arrives after zero is ignored, so the ending runs once.
    if (timeBegin <= 0) return;
    --timeBegin;
    Show();
    if (timeBegin > 0) return;
    engine::Time::timeScale = 1;
    if (parentMe) parentMe->SetActive(false);
    engine::World::Destroy(&gameObject());
}

bool UpdateCountTime::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "UpdateValueCount") return UpdateValueCount(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
