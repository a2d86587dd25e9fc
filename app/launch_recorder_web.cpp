#include "app/launch_recorder.h"

namespace velmora::app {

std::unique_ptr<engine::LocalVideoRecorder> MakeRecorder(engine::LocalRecorderSettings) {
    return nullptr;
}

}  // namespace velmora::app
