/*
 * Puts a new counting number under its own object each time StartCount runs, so that at most the
 * latest count goes on.
 */
#include "game/flow/message_time_count.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/flow/language_label.h"
#include "game/flow/update_count_time.h"
#include "game/localization/all_languages.h"

namespace velmora::game {

void MessageTimeCount::StartCount() {
    language_label::Set(textStartIn.Get(), AllLanguages::playStartIn());
    // A count-down still running from an earlier resume gives way to this one.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (gameObject().GetChild(i)->GetComponent<UpdateCountTime>())
            engine::World::Destroy(gameObject().GetChild(i));
    // Without a template the caption is still set and old numbers are still removed, but no new
    // count begins.
    if (!effectTimeShow.valid()) return;
    engine::SceneObject* number = effectTimeShow.Instantiate(&gameObject());
    number->transform().SetLocalPosition(pointShow);
    if (auto* count = number->GetComponent<UpdateCountTime>()) {
        // The owner and the start value go in before Show, so the number has both when it begins.
        count->parentMe = &gameObject();
        count->timeBegin = numberBegin;
        count->Show();
    }
}

bool MessageTimeCount::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "StartCount") return StartCount(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
