/*
 * Creates the local store, adverts, recorder and reminders of one launch and publishes them
 * through the PlatformServices pointers. This object owns all four and the pointers only borrow
 * them, so it has to outlive their use. For a recording, WantsFrame is asked first and TakeFrame
 * then copies the rendered picture into the recorder. Uploads begun by the recorder's callback
 * move forward only when AfterFrame pumps them.
 */
#include "app/launch_services.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/services/local_advert_network.h"
#include "engine/services/local_reminder_center.h"
#include "engine/services/local_store.h"
#include "engine/services/local_video_recorder.h"
#include "engine/services/platform_services.h"

namespace velmora::app {

namespace {

std::string InData(const std::string& dataDir, const char* name) {
    return (std::filesystem::path(dataDir) / name).string();
}

engine::LocalStoreSettings StoreSettings(const std::string& dataDir) {
    engine::LocalStoreSettings settings;
    settings.ledgerPath = InData(dataDir, "store-ledger.sqlite");
    settings.products = {{"ProductCoinA", "5000 Coins", "0,99 €", true},
                         {"ProductKeyA", "20 Keys", "0,99 €", true},
                         {"ProductCoinB", "20000 Coins", "3,99 €", true}};
    return settings;
}

engine::LocalAdvertSettings AdvertSettings() {
    engine::LocalAdvertSettings settings;
    settings.loadDelaySeconds = 1.0;
    settings.videoSeconds = 5.0;
    settings.creatives = {"character:002", "board:003", "character:004", "board:005"};
    return settings;
}

}  // namespace

LaunchServices::LaunchServices(const std::string& dataDir, bool headless)
    : store_(std::make_unique<engine::LocalStore>(StoreSettings(dataDir))),
      adverts_(std::make_unique<engine::LocalAdvertNetwork>(AdvertSettings())) {
    engine::LocalRecorderSettings recorder;
    recorder.folder = InData(dataDir, "videos");
    recorder.waitForEncoder = headless;
    // The callback keeps this object's address, which stays valid because the class cannot be
    // copied or moved. uploader_ is already built when the constructor body runs.
    recorder.upload = [this](const std::string& path, std::function<void(int)> done) {
        uploader_.Start(path, std::move(done));
    };
    recorder_ = std::make_unique<engine::LocalVideoRecorder>(recorder);
    engine::LocalReminderSettings reminders;
    reminders.schedulePath = InData(dataDir, "reminders.sqlite");
    reminders_ = std::make_unique<engine::LocalReminderCenter>(reminders);
    for (const engine::Notification& due : reminders_->DueAtLaunch())
        engine::log::Info("reminder: {}: {}", due.title, due.text);

    // Published last, when all four services exist.
    engine::PlatformServices::purchases = store_.get();
    engine::PlatformServices::adverts = adverts_.get();
    engine::PlatformServices::recorder = recorder_.get();
    engine::PlatformServices::notifications = reminders_.get();
}

// The destructor body runs before the members are destroyed, so Clear() is called while the
// services still exist.
LaunchServices::~LaunchServices() { engine::PlatformServices::Clear(); }

void LaunchServices::AfterFrame(double /*now*/) { uploader_.Pump(); }

bool LaunchServices::WantsFrame(double now) const { return recorder_->WantsFrame(now); }

void LaunchServices::TakeFrame(double now) {
    // Read straight into the recorder's buffer: the frame is copied once.
    engine::PixelImage* frame = recorder_->AcquireFrame(now);
    // No buffer means there is nothing to fill, so nothing is submitted either. Otherwise the
    // recorder's image sets the size of the area read.
    if (!frame) return;
    engine::Renderer::ReadPixels(nullptr, {0, 0, frame->width, frame->height}, *frame);
    recorder_->SubmitAcquired();
}

}  // namespace velmora::app
