#include "game/effects/rotate_quads.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace velmora::game {

void RotateQuads::FixedUpdate() {
    glm::vec3 euler = transform().localEulerAngles();
    // Kept within one turn so a prop spinning for hours keeps its precision.
    euler.z = std::fmod(euler.z + speedRotate * engine::Time::fixedDeltaTime, 360.0f);
    transform().SetLocalEulerAngles(euler);
}

}  // namespace velmora::game
