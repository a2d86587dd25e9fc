#include "app/launch_recorder.h"

namespace velmora::app {

std::unique_ptr<engine::LocalVideoRecorder> MakeRecorder(engine::LocalRecorderSettings settings) {
    return std::make_unique<engine::LocalVideoRecorder>(std::move(settings));
}

}  // namespace velmora::app
