/*
 * Runs as a chain of delayed calls: PlayAnimation decides whether to fire the trigger, then
 * ScheduleNext draws a fresh random delay.
 */
#include "game/effects/call_ani_random.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/state/modules.h"

namespace velmora::game {

void CallAniRandom::Start() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() {
    Invoke("PlayAnimation", engine::Random::Range(timeRandom.x, timeRandom.y));
}

void CallAniRandom::PlayAnimation() {
    const engine::SceneObject* parent = gameObject().parent();
    const engine::SceneObject* mainPage = Modules::containMainGame.Get();
    // A missing parent passes the test, a missing main page fails it.
    const bool shown = gameObject().activeSelf() && (!parent || parent->activeSelf()) && mainPage &&
                       mainPage->activeSelf();
    if (shown && myAnimator) myAnimator->SetTrigger(nameTrigger);
    // Rescheduled even when the trigger was withheld, or the chain would end at the first hidden
    // turn.
    ScheduleNext();
}

bool CallAniRandom::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "PlayAnimation") return PlayAnimation(), true;
    return false;
}

}  // namespace velmora::game
