/*
 * Defaults parentBarrier to the own object, keeping an assigned one.
 */
#include "game/gameplay/barrier_information.h"

namespace velmora::game {

void BarrierInformation::Start() {
    if (!parentBarrier) parentBarrier = &gameObject();
}

}  // namespace velmora::game
