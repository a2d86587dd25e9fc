#include "game/gameplay/shadow_fixed.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/blob_shadow.h"
#include "game/gameplay/hero_controller.h"

namespace velmora::game {
namespace {

// From a little above the feet, so a runner sunk into a landing still finds
// what it stands on; farther down than the highest flight.
constexpr float kProbeLift = 0.5f;
constexpr float kProbeLength = 200.0f;

}  // namespace

void ShadowFixed::LateUpdate() {
    engine::BlobShadow* blob = shadow.Get();
    if (!blob || !blob->enabled()) return;
    HeroController* hero = gameObject().GetComponent<HeroController>();
    if (!hero || hero->onlyShowMenuValue() > 0) {
        blob->fixedHeight = false;
        blob->radius = radius;
        blob->opacity = opacity;
        return;
    }
    // Whatever solid lies under the runner's own lane: the road, a train roof.
    const glm::vec3 at = transform().position();
    engine::RaycastHit hit;
    const bool over =
        engine::Physics::Raycast(at + glm::vec3(0, kProbeLift, 0), {0, -1, 0}, hit, kProbeLength,
                                 engine::Layers::kEverything, &gameObject());
    const float ground = over ? hit.point.y : 0.0f;
    const float above = std::max(0.0f, at.y - ground);
    const float near = 1.0f - std::min(1.0f, above / fadeHeight);
    blob->fixedHeight = true;
    blob->groundHeight = ground;
    blob->radius = radius * (0.6f + 0.4f * near);
    blob->opacity = opacity * (0.3f + 0.7f * near);
}

void ShadowFixed::SetActiveShadow(bool active) {
    if (engine::BlobShadow* blob = shadow.Get()) blob->SetEnabled(active);
}

void ShadowFixed::RemoveShadowFixed() {
    if (engine::BlobShadow* blob = shadow.Get()) blob->SetEnabled(false);
    shadow = {};
}

bool ShadowFixed::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "RemoveShadowFixed") return RemoveShadowFixed(), true;
    if (method == "SetActiveShadow") return SetActiveShadow(engine::ArgInt(arg, 1) != 0), true;
    return false;
}

}  // namespace velmora::game
