/*
 * Checks which Recorder calls succeed in each recording state, on top of a local video recorder.
 * The test holds the end of an upload in its own hands, because Install's upload function only
 * keeps the completion callback. isAvailableVideo becomes true when recording starts, survives the
 * stop and falls once the upload completes.
 */
#include "game/services/recorder.h"

#include <gtest/gtest.h>

#include "engine/services/local_video_recorder.h"
#include "tests/game/services/services_fixture.h"

namespace velmora::game {
namespace {

class RecorderTest : public testing::ServicesFixture {
  protected:
    void Install(bool available) {
        engine::LocalRecorderSettings settings;
        settings.folder = DataFile("videos");
        settings.available = available;
        // Captures this, so the fixture has to outlive the recorder that holds the settings;
        // TearDown frees the recorder while the fixture is still alive.
        settings.upload = [this](const std::string&, std::function<void(int)> done) {
            finishUpload = std::move(done);
        };
        video = std::make_unique<engine::LocalVideoRecorder>(settings);
        engine::PlatformServices::recorder = video.get();
        recorder = Create<Recorder>("Recorder", [](Recorder&) {});
        engine::FrameLoop::RunFrame(1.0f / 60);
        Advance(0);
    }
    void TearDown() override {
        // Destroys the scene objects before the services are cleared and the video recorder is
        // freed, so no Recorder is left pointing at a dead service.
        engine::World::Reset();
        ServicesFixture::TearDown();
        video.reset();
    }

    std::unique_ptr<engine::LocalVideoRecorder> video;
    Recorder* recorder = nullptr;
    std::function<void(int)> finishUpload;
};

TEST_F(RecorderTest, unavailableRecorderRefusesEveryCall) {
    Install(false);
    EXPECT_FALSE(recorder->isEnable);
    EXPECT_FALSE(recorder->StartRecord());
    EXPECT_FALSE(recorder->PauseRecord());
    EXPECT_FALSE(recorder->ResumeRecord());
    EXPECT_FALSE(recorder->StopRecord());
    EXPECT_FALSE(recorder->ShareRecord());
    EXPECT_FALSE(recorder->isAvailableVideo);
}

TEST_F(RecorderTest, callsFollowTheRecordingState) {
    Install(true);
    ASSERT_TRUE(recorder->isEnable);
    EXPECT_FALSE(recorder->PauseRecord()) << "pause before start";
    EXPECT_FALSE(recorder->StopRecord());
    ASSERT_TRUE(recorder->StartRecord());
    EXPECT_TRUE(recorder->isAvailableVideo);
    EXPECT_FALSE(recorder->ResumeRecord()) << "resume while recording";
    EXPECT_TRUE(recorder->PauseRecord());
    EXPECT_FALSE(recorder->PauseRecord());
    EXPECT_TRUE(recorder->ResumeRecord());
    EXPECT_TRUE(recorder->StopRecord());
    EXPECT_FALSE(recorder->StopRecord());
    EXPECT_TRUE(recorder->isAvailableVideo) << "the stopped recording can still be shared";
}

TEST_F(RecorderTest, completedUploadEndsTheAvailableVideo) {
    Install(true);
    ASSERT_TRUE(recorder->StartRecord());
    std::vector<std::uint8_t> frame(480 * 800 * 4, 90);
    // Each row is 480 * 4 = 1920 bytes, which makes 1,536,000 bytes a frame, and the time stamps
    // rise from 1/30 to 10/30.
    for (int i = 1; i <= 10; ++i) video->SubmitFrame(frame.data(), 480, 800, 480 * 4, i / 30.0);
    recorder->StopRecord();
    Modules::totalScore = 1234.5f;
    ASSERT_TRUE(recorder->ShareRecord());
    ASSERT_TRUE(video->ShareDialogOpen());
    video->ConfirmShare();
    // Calling an empty std::function throws, so the test stops here if confirming the dialog did
    // not start the upload.
    ASSERT_TRUE(finishUpload);
    finishUpload(3);
    EXPECT_FALSE(recorder->isAvailableVideo);
}

}  // namespace
}  // namespace velmora::game
