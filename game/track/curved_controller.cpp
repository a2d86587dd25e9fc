/*
 * Moves the bend and bias values of the CurvedWorld on the same object while the status is play.
 * Each channel has its own flag and rate, so they turn independently.
 */
#include "game/track/curved_controller.h"

#include "engine/core/random.h"
#include "engine/render/curved_world.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

// One channel: drift at a drawn rate until a bound, then draw again.
void Drift(bool& running, float& rate, const Pair& speedRange, float& value, float low,
           float high) {
    // Drawing takes a step of its own. The rate then stays until a bound is crossed, so a change
    // of speedGame waits for the next draw.
    if (!running) {
        rate = engine::Random::Range(speedRange.x, speedRange.y) * Modules::speedGame;
        running = true;
        return;
    }
    value += rate;
    if (value > high) {
        value = high;
        // If the next rate still points outwards, the value is clamped here again and another is
        // drawn.
        running = false;
    } else if (value < low) {
        value = low;
        running = false;
    }
}

}  // namespace

void CurvedController::Start() {
    myCurved = gameObject().GetComponent<engine::CurvedWorld>();
    if (Modules::curvedWorld == 0) gameObject().SetActive(false);
}

void CurvedController::FixedUpdate() {
    if (!myCurved || Modules::statusGame != StatusGame::play) return;
    Drift(mesRunXBend, valueXBend, speedXBend, myCurved->horizontalBend, minXBend, maxXBend);
    Drift(mesRunYBend, valueYBend, speedYBend, myCurved->verticalBend, minYBend, maxYBend);
    Drift(mesRunXBias, valueXBias, speedXBias, myCurved->horizontalBias, minXBias, maxXBias);
    Drift(mesRunYBias, valueYBias, speedYBias, myCurved->verticalBias, minYBias, maxYBias);
}

}  // namespace velmora::game
