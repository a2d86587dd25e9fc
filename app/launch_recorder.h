#pragma once
// The launch's video recorder: the local one natively, none in the browser
// (no codec library there, and the game treats an absent recorder as
// unavailable).
#include <memory>

#include "engine/services/local_video_recorder.h"

namespace velmora::app {

std::unique_ptr<engine::LocalVideoRecorder> MakeRecorder(engine::LocalRecorderSettings settings);

}  // namespace velmora::app
