/*
 * Moves a road piece through a dip, a rise and a final drop, one phase at a time in Update. The
 * hero's contact starts the first phase, and each phase's flag is cleared as the next is prepared.
 * Between rise and drop no flag is set: a timer by name waits and comes back through CallMethod.
 */
#include "game/gameplay/bonus_road_down.h"

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"

namespace velmora::game {

void BonusRoadDown::OnEnable() {
    // The piece reset puts the road back at its authored place.
    statusRun = false;
    // A drop still pending from the last use would otherwise pull down the fresh road.
    CancelInvoke("StartTrap");
    runStart = runEnd = runTrap = 0;
    startRunStart = startRunEnd = startRunTrap = false;
}

void BonusRoadDown::OnCollisionEnter(const engine::Collision& collision) {
    if (statusRun) return;
    // A lost roll leaves statusRun false, so a later contact rolls again.
    if (engine::Random::Range(0, 100) >= percentPlay) return;
    if (collision.layer != engine::Layers::NameToLayer("KVT-Hero")) return;
    statusRun = true;
    runStart = 0;
    startRunStart = true;
}

void BonusRoadDown::StartTrap() {
    runTrap = 0;
    startRunTrap = true;
}

void BonusRoadDown::MoveDown(float amount) {
    if (engine::SceneObject* road = parentTran.Get())
        road->transform().Translate(glm::vec3(0, -amount, 0));
}

void BonusRoadDown::Update() {
    const float dt = engine::Time::deltaTime;
    if (startRunStart) {
        if (runStart < timeDownStart) {
            MoveDown(speedDownStart * dt);
            runStart += dt;
        } else {
            startRunStart = false;
            runEnd = 0;
            startRunEnd = true;
        }
    } else if (startRunEnd) {
        if (runEnd < timeDownEnd) {
            // A negative amount raises. By default the dip is 16 * 0.2 = 3.2 and the rise 8 * 0.4
            // = 3.2, so the road ends about level, give or take a frame's movement.
            MoveDown(-speedDownEnd * dt);
            runEnd += dt;
        } else {
            startRunEnd = false;
            Invoke("StartTrap", engine::Random::Range(timeFall.x, timeFall.y));
        }
    } else if (startRunTrap) {
        if (runTrap < timeDownTrap) {
            MoveDown(speedDownTrap * dt);
            runTrap += dt;
        } else {
            startRunTrap = false;
        }
    }
}

bool BonusRoadDown::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "StartTrap") return StartTrap(), true;
    return false;
}

}  // namespace velmora::game
