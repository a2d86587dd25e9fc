/*
 * Turns a back press into a ButtonCloseClick message to its own object, except in the frame that
 * enabled it.
 */
#include "game/progression/dialog_back_key.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace velmora::game {

void DialogBackKey::OnEnable() { shownFrame_ = engine::Time::frameCount; }

void DialogBackKey::Update() {
    if (engine::Input::backPressed() && engine::Time::frameCount != shownFrame_)
        gameObject().SendMessage("ButtonCloseClick");
}

}  // namespace velmora::game
