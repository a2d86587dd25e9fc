// No codec library in the browser build, so no recording to edit.
#include "engine/services/video_file_edits.h"

namespace velmora::engine {

protocol::Result<bool> RewriteVideoMetadata(const std::string& path, const VideoMetadata&) {
    return protocol::Result<bool>::Fail(path + ": no codec library in the browser build");
}

protocol::Result<bool> WritePngThumbnail(const std::string& path, const std::uint8_t*, int, int,
                                         int) {
    return protocol::Result<bool>::Fail(path + ": no codec library in the browser build");
}

}  // namespace velmora::engine
