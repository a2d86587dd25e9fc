#pragma once
// The launch's video recorder: the local one natively, none in the browser
// (no codec library there, and the game treats an absent recorder as
// unavailable).
#include <functional>
#include <memory>
#include <string>

#include "engine/services/video_recorder.h"

namespace velmora::app {

using VideoUpload = std::function<void(const std::string& path, std::function<void(int)> done)>;

std::unique_ptr<engine::VideoRecorder> MakeRecorder(const std::string& folder, VideoUpload upload);

}  // namespace velmora::app
