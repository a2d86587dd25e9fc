/*
 * Returns a null recorder whatever folder and callback it gets.
 */
#include "app/launch_recorder.h"

namespace velmora::app {

std::unique_ptr<engine::VideoRecorder> MakeRecorder(const std::string&, VideoUpload) {
    return nullptr;
}

}  // namespace velmora::app
