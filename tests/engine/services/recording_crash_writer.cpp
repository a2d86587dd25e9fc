// Records frames until it is killed, for the recorder's durability test.
//   recording_crash_writer FOLDER
// Prints "written" once two seconds of video have reached the encoder's
// thread and keeps recording after that.
#include <cstdio>
#include <vector>

#include "engine/services/local_video_recorder.h"

using namespace velmora::engine;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    LocalRecorderSettings settings;
    settings.folder = argv[1];
    LocalVideoRecorder recorder(settings);
    const int width = 160;
    const int height = 96;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    if (!recorder.StartRecording(width, height)) return 3;
    double now = 0;
    for (int frame = 0;; ++frame) {
        now += 1.0 / 30;
        recorder.SubmitFrame(pixels.data(), width, height, width * 4, now);
        recorder.WaitUntilWritten();  // no frame dropped: the kill is the only loss
        if (frame == 75) {
            std::printf("written\n");
            std::fflush(stdout);
        }
    }
}
