/*
 * Carries one coin to its target, counts it, then puts it back for its next use. Start detaches
 * the coin and turns its collider off; DestroyMe undoes both, hides the coin and removes this
 * component, whether or not the coin arrived.
 */
#include "game/gameplay/move_to_magnet.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "game/gameplay/high_items_controller.h"
#include "game/gameplay/item_information.h"
#include "game/state/modules.h"

namespace velmora::game {

void MoveToMagnet::SetColliderEnabled(bool value) {
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(value);
}

void MoveToMagnet::Start() {
    oldParent = gameObject().parent();
    // Off the track, so it no longer slides away with it; no collider, so
    // the runner's touch cannot count it a second time.
    gameObject().SetParent(nullptr, true);
    SetColliderEnabled(false);
}

void MoveToMagnet::FixedUpdate() {
    if (released_) return;
    engine::SceneObject* target = myMagnet.Get();
    // A lost target or the end of the run releases the coin uncounted.
    if (!target || Modules::statusGame == StatusGame::over) return DestroyMe();
    const glm::vec3 goal = target->transform().position();
    const glm::vec3 point = transform().position();
    const glm::vec3 toGoal = goal - point;
    const float distance = glm::length(toGoal);
    if (distance > radiusEnd) {
        const glm::vec3 direction = toGoal / distance;
        transform().SetRotation(glm::quatLookAt(-direction, glm::vec3(0, 1, 0)));
        // The step is capped at the remaining distance, so it cannot overshoot. With the defaults
        // and a still target, a coin 0.25 away goes to 0.15, then 0.05, and is counted on the
        // following step.
        transform().SetPosition(point + direction * std::min(speedMove, distance));
        return;
    }
    if (HighItemsController* stream = HighItemsController::Instance())
        stream->PlayEffectEatCoins(point);
    Modules::coinPlayer += 1;
    if (engine::Label* label = Modules::textCoinPlay.Get())
        label->text = std::to_string(Modules::coinPlayer);
    DestroyMe();
}

void MoveToMagnet::DestroyMe() {
    if (released_) return;
    // Set first, so a further call or physics step cannot release or count the coin twice.
    released_ = true;
    engine::SceneObject& coin = gameObject();
    if (oldParent) coin.SetParent(oldParent.Get(), true);
    SetColliderEnabled(true);
    if (auto* item = coin.GetComponent<ItemInformation>()) {
        // Straightens the spin and stops the pickup, which then waits for its next CallStart.
        item->ResetItem();
        item->Hide();
    } else {
        coin.SetActive(false);
    }
    engine::World::Destroy(this);
}

}  // namespace velmora::game
