/*
 * Scales the fog distances and the city material's alpha by the hero's height while the status is
 * flyScene. FixedUpdate leaves the last values standing when the flight ends, so ResetValue, also
 * reachable by name, has to put the originals back.
 */
#include "game/track/change_height_fog.h"

#include <algorithm>

#include "engine/render/render_settings.h"
#include "game/state/modules.h"

namespace velmora::game {

void ChangeHeightFog::ResetValue() {
    engine::RenderSettings::fogStartDistance = fogOrigin.x;
    engine::RenderSettings::fogEndDistance = fogOrigin.y;
    if (matBGFakeCity) matBGFakeCity->color = colorOrigin;
}

void ChangeHeightFog::FixedUpdate() {
    engine::SceneObject* hero = Modules::mainCharacter.Get();
    if (!hero || Modules::statusGame != StatusGame::flyScene) return;
    // With the default fields, height 25 gives r = 0.5 and fog from 35 to 65.
    const float r = hero->transform().position().y / maxHeight;
    engine::RenderSettings::fogStartDistance = std::max(fogOrigin.x * (1 - r), fogMinValue.x);
    engine::RenderSettings::fogEndDistance = std::max(fogOrigin.y * (1 - r), fogMinValue.y);
    if (matBGFakeCity)
        matBGFakeCity->color =
            Color(colorOrigin.r, colorOrigin.g, colorOrigin.b, std::max(0.0f, 1 - r));
}

bool ChangeHeightFog::CallMethod(std::string_view method, const engine::MethodArg&) {
    if (method == "ResetValue") return ResetValue(), true;
    return false;
}

}  // namespace velmora::game
