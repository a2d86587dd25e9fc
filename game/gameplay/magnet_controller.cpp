/*
 * At most once every 0.1 s, gathers the coins around a worn power-up and gives each a
 * MoveToMagnet, which carries the coin from then on. Works ranks the power-ups, so a weaker one
 * rests while a stronger one is in use.
 */
#include "game/gameplay/magnet_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/gameplay/item_information.h"
#include "game/gameplay/move_to_magnet.h"
#include "game/state/modules.h"
#include "game/track/hero_point.h"

namespace velmora::game {

// With usePower on and no magnet, sneakers pull and the hoverboard does not; useMagnet silences
// both.
bool MagnetController::Works() const {
    switch (typeMagnet) {
        case TypeMagnet::magnet:
            return true;
        case TypeMagnet::sneaker:
            return !Modules::useMagnet;
        case TypeMagnet::hoverboard:
            return !Modules::useMagnet && !Modules::usePower;
    }
    return false;
}

void MagnetController::FixedUpdate() {
    const auto now = static_cast<float>(engine::Time::time);
    if (now - oldTime < 0.1f) return;
    oldTime = now;
    if (!Works()) return;
    engine::Physics::OverlapSphere(transform().position(), radiusMagnet, found_);
    const glm::vec3 hero = HeroPoint();
    for (engine::Collider* collider : found_) {
        engine::SceneObject& coin = collider->gameObject();
        auto* item = coin.GetComponent<ItemInformation>();
        if (!item || item->typeItem != TypeItems::coin || item->IsPulled()) continue;
        // A first child that is off marks a coin not yet popped in, which must not be collected
        // unseen.
        if (coin.childCount() == 0 || !coin.GetChild(0)->activeSelf()) continue;
        if (typeMagnet == TypeMagnet::magnet) {
            SetupCoins(&coin, &gameObject());
            continue;
        }
        const glm::vec3 point = coin.transform().position();
        // Within half a unit sideways, lower than the runner and already behind it. These coins
        // fly to the runner, not to this model.
        if (std::abs(hero.x - point.x) <= 0.5f && point.y < hero.y && point.z < hero.z)
            SetupCoins(&coin, Modules::mainCharacter.Get());
    }
}

void MagnetController::SetupCoins(engine::SceneObject* coinSet, engine::SceneObject* objectFollow) {
    // Checked here too, so a direct call cannot put two pulls on one coin.
    if (!coinSet || !objectFollow || coinSet->GetComponent<MoveToMagnet>()) return;
    auto* pull = coinSet->AddComponent<MoveToMagnet>();
    pull->myMagnet = objectFollow;
    pull->speedMove = speedMove;
    pull->radiusEnd = radiusEnd;
}

}  // namespace velmora::game
