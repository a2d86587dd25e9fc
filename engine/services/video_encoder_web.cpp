// The browser build has no codec library to encode with: opening a video
// fails with a clear reason, and the recorder reports itself unavailable.
#include "engine/services/video_encoder.h"

namespace velmora::engine {

struct VideoEncoder::Handles {};

std::string VideoEncoder::ChosenCodecName() { return ""; }

protocol::Result<std::unique_ptr<VideoEncoder>> VideoEncoder::Open(const std::string& path, int,
                                                                   int, const VideoMetadata&) {
    return protocol::Result<std::unique_ptr<VideoEncoder>>::Fail(
        path + ": no video encoder in the browser build");
}

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

protocol::Result<bool> VideoEncoder::Encode(const std::uint8_t*, int) {
    return protocol::Result<bool>::Fail(path_ + ": no video encoder in the browser build");
}

protocol::Result<bool> VideoEncoder::Finish() { return true; }

protocol::Result<bool> VideoEncoder::Drain() { return true; }

}  // namespace velmora::engine
