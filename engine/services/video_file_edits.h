#pragma once
// Edits of finished recordings, through the codec library.
#include <cstdint>
#include <string>

#include "engine/services/video_encoder.h"

namespace velmora::engine {

// Rewrites a finished recording with these metadata entries (stream copy,
// no re-encoding) and replaces it atomically; the old file stays on failure.
protocol::Result<bool> RewriteVideoMetadata(const std::string& path, const VideoMetadata& metadata);

// Writes RGBA pixels as a PNG file through the codec library.
protocol::Result<bool> WritePngThumbnail(const std::string& path, const std::uint8_t* rgba,
                                         int width, int height, int stride);

}  // namespace velmora::engine
