#pragma once
// Reads a video file back with the codec libraries, as a player would.
#include <map>
#include <string>

namespace velmora::engine::testing {

struct VideoProbe {
    std::string error;  // empty when the file opened
    std::string codec;
    int width = 0;
    int height = 0;
    int decodedFrames = 0;
    double framesPerSecond = 0;  // from the stream's timestamps
    double durationSeconds = 0;  // last frame's time + one frame
    std::map<std::string, std::string> metadata;
    unsigned char firstCentre[3] = {};  // RGB of the first frame's centre pixel
};

VideoProbe ProbeVideo(const std::string& path);

}  // namespace velmora::engine::testing
