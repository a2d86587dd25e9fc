#pragma once
// The popup that rises when a rival is passed: the rival's picture
// ("Avatar") and name ("TextHighScore"). The HUD's canvas holds it: set the
// streamer's containEffectAvatar to the HUD object that should.
#include "engine/core/object_template.h"

namespace velmora::content {

engine::ObjectTemplate RivalPopupTemplate();

}  // namespace velmora::content
