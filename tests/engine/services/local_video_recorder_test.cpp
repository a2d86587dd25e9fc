/*
 * Runs the recorder through whole recordings and checks the result by decoding the file it wrote.
 * The fixture keeps a game clock that the tests push forward by hand, so minutes of play need no
 * real waiting. Frames go in either as copied pixels or through a picture the recorder lends out.
 * The tests stop the recording and let the writing finish before they count frames, because
 * encoding goes on after a frame is handed over. The last test kills a separate writer process and
 * probes what is left on disk.
 */
#include "engine/services/local_video_recorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/services/video_encoder.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/services/video_probe.h"

namespace velmora::engine {
namespace {

using testing::ProbeVideo;
using testing::TempDir;

class ReadyListener : public RecorderListener {
  public:
    // Starts at -1 so that a listener never called can be told from one told 0, not ready.
    int ready = -1;
    std::vector<int> uploads;
    void OnReadyForRecording(bool enabled) override { ready = enabled ? 1 : 0; }
    void OnUploadCompleted(int videoId) override { uploads.push_back(videoId); }
};

// A game frame of one flat colour.
struct Frame {
    // Four bytes a pixel, so 480 x 800 takes 1,536,000 bytes. The width is widened before the
    // multiplication so that the product is not computed in int. Alpha is 255 throughout.
    Frame(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 4) {
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
    }
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

class LocalVideoRecorderTest : public ::testing::Test {
  protected:
    LocalRecorderSettings Settings() {
        LocalRecorderSettings settings;
        settings.folder = dir.File("videos");
        settings.bufferedFrames = 64;  // the test outruns real time; keep every frame
        return settings;
    }
    // Offers a frame every 1/60 s of game time, as a 60 fps game would.
    void Play(LocalVideoRecorder& recorder, const Frame& frame, double seconds) {
        // The clock carries over from one call to the next, so consecutive stretches of play
        // follow each other in game time. The 1e-9 absorbs the rounding of repeated 1/60 steps:
        // without it one second could take 61 steps instead of 60.
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 1.0 / 60;
            // The recorder thins the stream itself: the game offers 60 frames a second and hands
            // over just those it asks for.
            if (recorder.WantsFrame(now))
                recorder.SubmitFrame(frame.pixels.data(), frame.width, frame.height,
                                     frame.width * 4, now);
        }
    }

    TempDir dir;
    ReadyListener listener;
    double now = 0;
};

TEST_F(LocalVideoRecorderTest, reportsTheEncoderItUses) {
    const std::string codec = VideoEncoder::ChosenCodecName();
    std::printf("video encoder: %s\n", codec.c_str());
    EXPECT_FALSE(codec.empty());
}

TEST_F(LocalVideoRecorderTest, recordsThirtyFramesASecondLeavingPausesOutWithMetadata) {
    LocalVideoRecorder recorder(Settings());
    recorder.SetListener(&listener);
    recorder.Poll(now);
    ASSERT_EQ(listener.ready, 1);
    const Frame red(480, 800, 220, 30, 30);
    const Frame blue(480, 800, 30, 30, 220);
    ASSERT_TRUE(recorder.StartRecording(480, 800));
    EXPECT_FALSE(recorder.StartRecording(480, 800)) << "a second start";
    // The game runs for 5 s in all: 1 s red, 3 s blue while paused, 1 s red. At 30 frames a second
    // the file should hold 30 + 30 = 60 frames and last 2 s, not 5.
    Play(recorder, red, 1.0);
    ASSERT_TRUE(recorder.PauseRecording());
    EXPECT_TRUE(recorder.IsPaused());
    EXPECT_FALSE(recorder.PauseRecording());
    Play(recorder, blue, 3.0);  // not recorded
    ASSERT_TRUE(recorder.ResumeRecording());
    Play(recorder, red, 1.0);
    ASSERT_TRUE(recorder.StopRecording());
    EXPECT_FALSE(recorder.StopRecording());
    // Set after the stop but before the wait, so metadata that comes in this late must still reach
    // the file.
    recorder.SetMetadata("name", "Velmora run");
    recorder.SetMetadata("score", "1234.5");
    recorder.WaitUntilWritten();
    ASSERT_EQ(recorder.LastError(), "");

    const auto probe = ProbeVideo(recorder.LastRecordingPath());
    ASSERT_EQ(probe.error, "");
    // The codec name is pinned down just for libx264. With another encoder the probed name is
    // compared with itself and the check passes.
    EXPECT_EQ(probe.codec, VideoEncoder::ChosenCodecName() == "libx264" ? "h264" : probe.codec);
    EXPECT_EQ(probe.width, 480);
    EXPECT_EQ(probe.height, 800);
    EXPECT_NEAR(probe.decodedFrames, 60, 2);
    EXPECT_NEAR(probe.framesPerSecond, 30, 0.5);
    EXPECT_NEAR(probe.durationSeconds, 2.0, 0.1) << "the paused stretch was recorded";
    // The count comes first because at() throws on a missing key; this way a missing entry shows
    // up as a plain mismatch.
    EXPECT_EQ(probe.metadata.count("name") ? probe.metadata.at("name") : "", "Velmora run");
    EXPECT_EQ(probe.metadata.count("score") ? probe.metadata.at("score") : "", "1234.5");
    // Encoding and colour conversion shift the values a little, hence the tolerance of 12. It is
    // still far too small to take blue (30, 30, 220) for red (220, 30, 30).
    EXPECT_NEAR(probe.firstCentre[0], 220, 12);
    EXPECT_NEAR(probe.firstCentre[2], 30, 12);

    std::ifstream thumbnail(recorder.ThumbnailPath(), std::ios::binary);
    char signature[8] = {};
    thumbnail.read(signature, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(LocalVideoRecorderTest, unavailableRecorderRefusesEverything) {
    auto settings = Settings();
    settings.available = false;
    LocalVideoRecorder recorder(settings);
    recorder.SetListener(&listener);
    recorder.Poll(now);
    // 0 rather than the initial -1: the listener was told that recording is not possible, not just
    // left without news.
    EXPECT_EQ(listener.ready, 0);
    EXPECT_FALSE(recorder.StartRecording(480, 800));
    EXPECT_FALSE(recorder.PauseRecording());
    EXPECT_FALSE(recorder.ShowShareDialog());
}

TEST_F(LocalVideoRecorderTest, framesFindingTheEncoderBehindAreDroppedNotWaitedFor) {
    auto settings = Settings();
    // Two buffers against 300 frames sent in a tight loop: the loop has to outrun the encoder for
    // frames to be dropped, which is why the picture is not tiny.
    settings.bufferedFrames = 2;
    LocalVideoRecorder recorder(settings);
    const Frame frame(480, 800, 10, 200, 10);
    ASSERT_TRUE(recorder.StartRecording(480, 800));
    for (int i = 0; i < 300; ++i) {
        now += 1.0 / 30;
        recorder.SubmitFrame(frame.pixels.data(), frame.width, frame.height, frame.width * 4, now);
    }
    recorder.StopRecording();
    recorder.WaitUntilWritten();
    // A frame is either accepted or dropped, so the two counts add up to the 300 submitted. The
    // file must then hold exactly the accepted ones.
    EXPECT_EQ(recorder.AcceptedFrames() + recorder.DroppedFrames(), 300);
    EXPECT_GT(recorder.DroppedFrames(), 0) << "the frames waited for the encoder";
    EXPECT_EQ(ProbeVideo(recorder.LastRecordingPath()).decodedFrames, recorder.AcceptedFrames());
}

TEST_F(LocalVideoRecorderTest, waitingForTheEncoderKeepsEveryFrame) {
    auto settings = Settings();
    settings.bufferedFrames = 2;
    // The same two buffers as in the dropping test, but now submitting may block, so all 90 frames
    // must arrive.
    settings.waitForEncoder = true;
    LocalVideoRecorder recorder(settings);
    const Frame frame(480, 800, 10, 200, 10);
    ASSERT_TRUE(recorder.StartRecording(480, 800));
    for (int i = 0; i < 90; ++i) {
        now += 1.0 / 30;
        recorder.SubmitFrame(frame.pixels.data(), frame.width, frame.height, frame.width * 4, now);
    }
    recorder.StopRecording();
    recorder.WaitUntilWritten();
    EXPECT_EQ(recorder.DroppedFrames(), 0);
    EXPECT_EQ(ProbeVideo(recorder.LastRecordingPath()).decodedFrames, 90);
}

TEST_F(LocalVideoRecorderTest, framesDrawnIntoItsBuffersAreEncodedAndAResizedOneIsDropped) {
    LocalVideoRecorder recorder(Settings());
    ASSERT_TRUE(recorder.StartRecording(64, 48));
    const Frame blue(64, 48, 20, 40, 220);
    for (int i = 0; i < 30; ++i) {
        now += 1.0 / 30;
        // The recorder lends out its own picture, and SubmitAcquired hands it back. Until then a
        // second request gets null, so each pass must submit before the next one acquires.
        PixelImage* picture = recorder.AcquireFrame(now);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(recorder.AcquireFrame(now), nullptr) << "one frame at a time";
        // The lent picture already has the recording's size, 64 x 48 x 4 = 12,288 bytes.
        ASSERT_EQ(picture->rgba.size(), blue.pixels.size());
        picture->rgba = blue.pixels;
        recorder.SubmitAcquired();
    }
    now += 1.0 / 30;
    PixelImage* resized = recorder.AcquireFrame(now);
    ASSERT_NE(resized, nullptr);
    *resized = PixelImage(32, 24);  // the screen shrank under the recording
    // The picture no longer matches the 64 x 48 recording, so it counts as dropped and the file
    // keeps its 30 good frames.
    recorder.SubmitAcquired();
    recorder.StopRecording();
    recorder.WaitUntilWritten();
    EXPECT_EQ(recorder.DroppedFrames(), 1);
    const auto probe = ProbeVideo(recorder.LastRecordingPath());
    EXPECT_EQ(probe.decodedFrames, 30);
    EXPECT_NEAR(probe.firstCentre[2], 220, 12);
}

TEST_F(LocalVideoRecorderTest, shareUploadsTheFinishedFileAndReportsItsId) {
    auto settings = Settings();
    std::string uploaded;
    // Keeps the completion callback so that the test decides when the upload ends. The lambda
    // writes to these locals by reference; they are declared before the recorder and so outlive
    // it.
    std::function<void(int)> finish;
    settings.upload = [&](const std::string& path, std::function<void(int)> done) {
        uploaded = path;
        finish = std::move(done);
    };
    LocalVideoRecorder recorder(settings);
    recorder.SetListener(&listener);
    EXPECT_FALSE(recorder.ShowShareDialog()) << "nothing recorded yet";
    ASSERT_TRUE(recorder.StartRecording(64, 64));
    // Half a second at 30 frames a second gives about 15 frames, comfortably above the 10 checked
    // below.
    Play(recorder, Frame(64, 64, 1, 2, 3), 0.5);
    recorder.StopRecording();
    ASSERT_TRUE(recorder.ShowShareDialog());
    // There is no WaitUntilWritten in this test on purpose: sharing itself has to finish the file
    // before it passes the path to the upload.
    recorder.ConfirmShare();
    EXPECT_FALSE(recorder.ShareDialogOpen());
    EXPECT_EQ(uploaded, recorder.LastRecordingPath());
    EXPECT_GT(ProbeVideo(uploaded).decodedFrames, 10) << "uploaded before it was written";
    ASSERT_TRUE(finish);
    finish(7);
    EXPECT_EQ(listener.uploads, std::vector<int>{7});
}

TEST_F(LocalVideoRecorderTest, fileKilledMidRecordingStillPlays) {
    const std::string folder = dir.File("killed");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // The writer's standard output becomes the pipe, so its "written" line reaches this
        // process.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        execl(VELMORA_RECORDING_WRITER, VELMORA_RECORDING_WRITER, folder.c_str(), nullptr);
        // Reached only if execl fails. _exit ends the forked copy without running the test
        // program's exit handlers or flushing its buffers a second time.
        _exit(127);
    }
    // With this write end closed, the read below sees end of file if the writer dies early; left
    // open, it would block forever.
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_STREQ(line, "written\n");
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(out);
    // Proves that the signal ended the writer. Had it exited by itself, the file might have been
    // closed in the normal way and the test would show nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string video;
    // The recorder chooses the file name, so the video is found by its extension.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".mp4") video = entry.path().string();
    ASSERT_FALSE(video.empty());
    const auto probe = ProbeVideo(video);
    ASSERT_EQ(probe.error, "");
    // The writer prints after frame index 75, which is 76 frames or about 2.5 s. The last stretch
    // may be lost, but at least 60 frames must decode.
    EXPECT_GE(probe.decodedFrames, 60) << "the fragments written before the kill";
    EXPECT_NEAR(probe.framesPerSecond, 30, 0.5);
}

}  // namespace
}  // namespace velmora::engine
