#pragma once
// The platform services of one launch: the local providers on this machine,
// their files in the data folder, installed for the game while the launch
// lasts and removed with it.
#include <memory>
#include <string>
#include <vector>

#include "app/video_uploader.h"
#include "engine/services/notification_service.h"

namespace velmora::engine {
class LocalStore;
class LocalAdvertNetwork;
class VideoRecorder;
class LocalReminderCenter;
}  // namespace velmora::engine

namespace velmora::app {

class LaunchServices {
  public:
    explicit LaunchServices(const std::string& dataDir);
    ~LaunchServices();
    LaunchServices(const LaunchServices&) = delete;
    LaunchServices& operator=(const LaunchServices&) = delete;

    // Where shared videos go ("" offline: sharing then fails).
    void SetServerAddress(const std::string& baseUrl) { uploader_.SetServer(baseUrl); }
    // After each frame: advances a share upload and offers the frame just
    // drawn to a recording under way.
    void AfterFrame(double now);

  private:
    std::unique_ptr<engine::LocalStore> store_;
    std::unique_ptr<engine::LocalAdvertNetwork> adverts_;
    std::unique_ptr<engine::VideoRecorder> recorder_;  // none where videos cannot be made
    std::unique_ptr<engine::LocalReminderCenter> reminders_;
    VideoUploader uploader_;
};

}  // namespace velmora::app
