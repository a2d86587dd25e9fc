/*
 * Forwards the run flow's requests as messages to the objects that carry the service components;
 * when the target object is absent, nothing is sent.
 */
#include "game/flow/service_calls.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace velmora::game::service_calls {
namespace {

// Built by the content with the advert, purchase and recording components.
constexpr const char* kServicesObject = "PlatformServices";

// The object is looked up on every call and no pointer is kept, so it may appear or go away
// between calls.
void Send(const char* method, const engine::MethodArg& arg = {}) {
    if (engine::SceneObject* services = engine::World::Find(kServicesObject))
        services->SendMessage(method, arg);
}

}  // namespace

void RequestInterstitial() { Send("RequestInterstitial", engine::MethodArg(0)); }
void ShowInterstitial() { Send("ShowInterstitial"); }

void ResetRecording(engine::SceneObject* mainPageRoot) {
    if (mainPageRoot) mainPageRoot->SendMessage("ResetRecording");
}

void RefreshShareButton(engine::SceneObject* button) {
    if (button) button->SendMessage("RefreshShareButton");
}

}  // namespace velmora::game::service_calls
