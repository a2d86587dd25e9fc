#pragma once
// One video file being written: RGBA frames in, H.264 (or the best encoder
// this machine's codec library has) in a fragmented MP4 out. Each second of
// video is a fragment flushed to disk, so a file cut off by a crash or a kill
// still plays up to its last whole fragment.
//
// Not thread-safe: one thread opens, encodes and finishes. Errors are values
// naming the file and the step that failed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/result.h"

namespace velmora::engine {

using VideoMetadata = std::vector<std::pair<std::string, std::string>>;

class VideoEncoder {
  public:
    static constexpr int kFramesPerSecond = 30;

    // The encoder name that Open will use ("libx264", or a fallback).
    static std::string ChosenCodecName();

    // width and height are rounded down to even numbers.
    static protocol::Result<std::unique_ptr<VideoEncoder>> Open(const std::string& path, int width,
                                                                int height,
                                                                const VideoMetadata& metadata);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Appends the next frame, 1/30 s after the previous one.
    protocol::Result<bool> Encode(const std::uint8_t* rgba, int stride);
    // Drains the encoder and closes the file.
    protocol::Result<bool> Finish();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& CodecName() const { return codecName_; }
    std::int64_t FramesWritten() const { return frames_; }

  private:
    struct Handles;
    VideoEncoder();
    protocol::Result<bool> Drain();

    std::unique_ptr<Handles> handles_;
    std::string path_;
    std::string codecName_;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frames_ = 0;
    bool finished_ = false;
};

}  // namespace velmora::engine
