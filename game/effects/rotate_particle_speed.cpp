#include "game/effects/rotate_particle_speed.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace velmora::game {

float RotateParticleSpeed::TiltFor(glm::vec2 screen) const {
    // A screen with no height yet (a minimised window) counts as square.
    const float r = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const float a = -120.0f - numChange + numChange * r * 800.0f / 480.0f;
    return std::clamp(a, -135.0f, -110.0f);
}

void RotateParticleSpeed::Update() {
    transform().SetLocalEulerAngles({0.0f, TiltFor(engine::Canvas::ScreenSize()), 0.0f});
}

}  // namespace velmora::game
