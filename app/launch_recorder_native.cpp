/*
 * Passes the folder and upload callback to a local recorder through its settings; the other
 * settings keep their defaults.
 */
#include "app/launch_recorder.h"
#include "engine/services/local_video_recorder.h"

namespace velmora::app {

std::unique_ptr<engine::VideoRecorder> MakeRecorder(const std::string& folder, VideoUpload upload) {
    engine::LocalRecorderSettings settings;
    settings.folder = folder;
    settings.upload = std::move(upload);
    return std::make_unique<engine::LocalVideoRecorder>(settings);
}

}  // namespace velmora::app
