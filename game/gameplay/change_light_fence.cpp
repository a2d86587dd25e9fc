/*
 * Cycles a light's material on a timer that each change sets again for a new random delay.
 */
#include "game/gameplay/change_light_fence.h"

#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"

namespace velmora::game {

void ChangeLightFence::Start() {
    lightRedNow = true;
    myMesh = gameObject().GetComponent<engine::MeshRenderer>();
    ScheduleNext();
}

void ChangeLightFence::ScheduleNext() {
    Invoke("UpdateNewLight", engine::Random::Range(timeChange.x, timeChange.y));
}

void ChangeLightFence::SetMaterial(const engine::MaterialPtr& material) {
    // Without a renderer or a material the look stays, but the cycle's flags still advance.
    if (myMesh && material) myMesh->material = material;
}

// Both flags false means green. From red: green clears both, yellow sets lightYellowNow, and red
// sets lightRedNow; lightYellowNow stays true through red until the next green clears it.
void ChangeLightFence::UpdateNewLight() {
    if (lightRedNow) {
        SetMaterial(lightGreen);
        lightRedNow = false;
        lightYellowNow = false;
    } else if (lightYellow && !lightYellowNow) {
        SetMaterial(lightYellow);
        lightYellowNow = true;
    } else {
        SetMaterial(lightRed);
        lightRedNow = true;
    }
    ScheduleNext();
}

bool ChangeLightFence::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "UpdateNewLight") return UpdateNewLight(), true;
    return false;
}

}  // namespace velmora::game
