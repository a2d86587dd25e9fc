/*
 * Sets the sky's rotation from total game time, so it does not build up frame by frame.
 */
#include "game/track/rotate_sky_box.h"

#include "engine/core/time.h"
#include "game/state/modules.h"

namespace velmora::game {

void RotateSkyBox::Update() {
    if (myMatSky && Modules::reducedEffect < 2)
        myMatSky->SetFloat("_Rotation", static_cast<float>(engine::Time::time) * speed);
}

}  // namespace velmora::game
