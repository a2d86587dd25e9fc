#pragma once
// The platform services of one launch: the local providers on this machine,
// their files in the data folder, installed for the game while the launch
// lasts and removed with it.
#include <memory>
#include <string>
#include <vector>

#include "app/presentation.h"
#include "app/video_uploader.h"
#include "engine/services/notification_service.h"

namespace velmora::engine {
class LocalStore;
class LocalAdvertNetwork;
class LocalVideoRecorder;
class LocalReminderCenter;
}  // namespace velmora::engine

namespace velmora::app {

class LaunchServices : public FrameTap {
  public:
    // A headless run's clock is not the wall clock, so its recording waits
    // for the encoder instead of dropping frames.
    LaunchServices(const std::string& dataDir, bool headless);
    ~LaunchServices() override;
    LaunchServices(const LaunchServices&) = delete;
    LaunchServices& operator=(const LaunchServices&) = delete;

    // Where shared videos go ("" offline: sharing then fails).
    void SetServerAddress(const std::string& baseUrl) { uploader_.SetServer(baseUrl); }
    // After each frame: advances a share upload.
    void AfterFrame(double now);

    // A recording under way takes the frames it wants, read straight into
    // the recorder's buffers.
    bool WantsFrame(double now) const override;
    void TakeFrame(double now) override;

  private:
    std::unique_ptr<engine::LocalStore> store_;
    std::unique_ptr<engine::LocalAdvertNetwork> adverts_;
    std::unique_ptr<engine::LocalVideoRecorder> recorder_;
    std::unique_ptr<engine::LocalReminderCenter> reminders_;
    VideoUploader uploader_;
};

}  // namespace velmora::app
