/*
 * Presses the record and share buttons against a local video recorder and checks what the player
 * would see. Install puts the video recorder into PlatformServices before it creates the Recorder
 * and the RecordButtons, then runs one frame. The tests then act through direct calls or
 * SendMessage and read back statusRecord, the icon's colour and the flag that ShareLook keeps.
 */
#include "game/services/record_buttons.h"

#include <gtest/gtest.h>

#include "engine/services/local_video_recorder.h"
#include "game/services/recorder.h"
#include "tests/game/services/services_fixture.h"

namespace velmora::game {
namespace {

const glm::vec4 kStart{1, 0, 0, 1};
const glm::vec4 kStop{1, 1, 1, 1};

// The enabled look of the share button, as its ButtonStatus answers.
struct ShareLook : engine::Component {
    bool enabled = true;
    // Each comma expression sets the flag first and then returns true, so Disable also reports the
    // call as answered although it stores false. Other names go to the base class.
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override {
        if (method == "Enable") return enabled = true, true;
        if (method == "Disable") return enabled = false, true;
        return Component::CallMethod(method, arg);
    }
};

class RecordButtonsTest : public testing::ServicesFixture {
  protected:
    void Install(bool available) {
        engine::LocalRecorderSettings settings;
        settings.folder = DataFile("videos");
        settings.available = available;
        video = std::make_unique<engine::LocalVideoRecorder>(settings);
        engine::PlatformServices::recorder = video.get();
        Create<Recorder>("Recorder", [](Recorder&) {});
        engine::SceneObject* icon = engine::World::CreateObject("Icon");
        engine::SceneObject* share = engine::World::CreateObject("ButtonUploadVideo");
        look = share->AddComponent<ShareLook>();
        buttons = Create<RecordButtons>("ContainMainGame", [&](RecordButtons& b) {
            b.imgRecordIcon = icon->AddComponent<engine::Image>();
            b.colorRecordStart = kStart;
            b.colorRecordStop = kStop;
            b.butShareVideo = share;
        });
        engine::FrameLoop::RunFrame(1.0f / 60);
        Advance(0);
    }
    void TearDown() override {
        // The world goes first, while the video recorder it was set up with still exists. The
        // fixture then clears the pointer in PlatformServices, and only after that is the recorder
        // freed.
        engine::World::Reset();
        ServicesFixture::TearDown();
        video.reset();
    }
    glm::vec4 IconColour() const { return buttons->imgRecordIcon->color; }

    std::unique_ptr<engine::LocalVideoRecorder> video;
    RecordButtons* buttons = nullptr;
    ShareLook* look = nullptr;
};

TEST_F(RecordButtonsTest, recordRecordRecordGoesRecordingPausedRecording) {
    Install(true);
    // The third press returns to status 1 and the start colour instead of moving on to a third
    // status.
    const std::pair<int, glm::vec4> steps[] = {{1, kStart}, {2, kStop}, {1, kStart}};
    for (const auto& [status, colour] : steps) {
        buttons->ButtonRecord();
        EXPECT_EQ(buttons->statusRecord, status);
        EXPECT_EQ(IconColour(), colour);
    }
    EXPECT_TRUE(video->IsRecording());
}

TEST_F(RecordButtonsTest, aCrashStopsTheRecordingAndTheResetRefreshesTheShareButton) {
    Install(true);
    buttons->ButtonRecord();
    // The run's crash asks the main page's root by name.
    buttons->gameObject().SendMessage("ButtonStopRecord");
    EXPECT_EQ(buttons->statusRecord, 0);
    EXPECT_EQ(IconColour(), kStop);
    EXPECT_FALSE(video->IsRecording());
    buttons->gameObject().SendMessage("ResetRecording");
    EXPECT_TRUE(look->enabled) << "a recording can be shared";
    // Ends the available video without a real upload, so the second ResetRecording finds nothing
    // to share.
    Recorder::Instance->OnUploadCompleted(1);
    buttons->ResetRecording();
    EXPECT_FALSE(look->enabled) << "the shared recording is gone";
}

TEST_F(RecordButtonsTest, withoutARecorderTheButtonsChangeNothing) {
    Install(false);
    buttons->ButtonRecord();
    EXPECT_EQ(buttons->statusRecord, 0);
    // Passes the object that butShareVideo also holds, so look shows what happens to the pressed
    // button.
    buttons->ButtonUploadVideo(&look->gameObject());
    EXPECT_FALSE(look->enabled) << "sharing nothing disables the pressed button";
}

}  // namespace
}  // namespace velmora::game
