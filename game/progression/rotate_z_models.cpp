/*
 * Turns the model by speedRotate times the fixed step, so 100 with a 0.02 s step gives 2 degrees.
 */
#include "game/progression/rotate_z_models.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace velmora::game {

void RotateZModels::StopRotate() {
    startStatus = false;
    transform().SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
    if (startStatus) transform().Rotate({0, 0, speedRotate * engine::Time::fixedDeltaTime});
}

}  // namespace velmora::game
