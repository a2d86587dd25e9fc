// The service overlays as a player meets them, drawn through the off-screen
// renderer: the purchase sheet answered with its buttons, and a rewarded
// house advert watched to its end or skipped. Pictures are written to
// <build>/pictures/ for a person to look at.
#include "content/scenes/platform_services_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/engine_reset.h"
#include "engine/services/due_reminder_view.h"
#include "engine/services/local_advert_network.h"
#include "engine/services/local_reminder_center.h"
#include "engine/services/local_store.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "game/services/ads_controller.h"
#include "game/services/purchaser.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::content {
namespace {

using pictures::kHeight;
using pictures::kWidth;

// Runs the store, advert and reminder overlays against local services with short delays and
// answers them through their buttons. Each test builds the overlays, lets Play advance time and
// return a picture, then checks what is shown and what the game received. The fixture owns the
// services while PlatformServices holds plain pointers to them, so they are put in place before
// the overlays are built and destroyed after them.
class PlatformServicesOverlay : public pictures::PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        game::Modules::ResetAllFields();
        // The process id in the name keeps test processes that run side by side out of each
        // other's databases.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-overlay-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run is emptied first; an
        // old ledger or save would change the results.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        // A failure here leaves SetUp at once and the test body is skipped. TearDown still runs,
        // and resetting the empty pointers does nothing.
        ASSERT_TRUE(game::SaveLoadData::OpenStore((dir / "save.sqlite").string(), error)) << error;
        engine::LocalStoreSettings storeSettings;
        storeSettings.ledgerPath = (dir / "ledger.sqlite").string();
        // Both delays are well under the 0.3 s the tests play after building the overlays or
        // answering a sheet.
        storeSettings.initializeDelaySeconds = 0.1;
        storeSettings.purchaseDelaySeconds = 0.1;
        storeSettings.products = {{"ProductCoinA", "1000 Coins", "0,99 €", true},
                                  {"ProductKeyA", "5 Keys", "0,99 €", true}};
        store = std::make_unique<engine::LocalStore>(storeSettings);
        engine::LocalAdvertSettings advertSettings;
        // The load and video times set the rhythm of the advert tests: a video asked for at 0 s
        // starts at about 0.5 s and ends at about 2.5 s.
        advertSettings.loadDelaySeconds = 0.5;
        advertSettings.videoSeconds = 2;
        advertSettings.creatives = {"character:002", "board:003"};
        adverts = std::make_unique<engine::LocalAdvertNetwork>(advertSettings);
        // Only the addresses are handed over; the unique pointers below keep ownership.
        engine::PlatformServices::purchases = store.get();
        engine::PlatformServices::adverts = adverts.get();
    }
    void TearDown() override {
        engine::ResetEngineCore(1);  // the overlays go before the services they watch
        // The global pointers are cleared before the objects behind them are destroyed.
        engine::PlatformServices::Clear();
        store.reset();
        adverts.reset();
        reminders.reset();
        // The save database is closed before its folder is deleted.
        game::SaveLoadData::CloseStore();
        // With an error code, a failed delete is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        PageFixture::TearDown();
    }
    // Frames as the app runs them: services pumped, every canvas drawn.
    engine::PixelImage Play(double seconds) {
        // Runs on the engine's own clock, not on a frame count: 0.3 s is about 9 frames of 1/30 s.
        for (double end = engine::Time::unscaledTime + seconds; engine::Time::unscaledTime < end;) {
            // Services are pumped before the frame, so the overlays can react to their news in
            // that same frame.
            engine::PlatformServices::Pump(engine::Time::unscaledTime);
            engine::FrameLoop::RunFrame(1.0f / 30);
        }
        // The canvases are gathered after the last frame, so an overlay that appeared in it is in
        // the picture.
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::Active(canvases);
        for (engine::Canvas* c : canvases)
            engine::Renderer::SubmitUi(c->drawList(), nullptr, c->sortingOrder);
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureScreen();
    }
    // As the driver's click: the first active, interactable button so named.
    static bool Click(const std::string& name) {
        engine::SceneObject* object = engine::World::Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // False for a missing object, one without a button, or a button that can't be pressed now;
        // tests assert on it, so a click that did not happen stops them.
        if (!button || !button->IsInteractable()) return false;
        button->Click();
        return true;
    }
    // False both when no such object is found and when it or a parent is switched off.
    static bool Shown(const std::string& name) {
        engine::SceneObject* object = engine::World::Find(name);
        return object && object->activeInHierarchy();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::LocalStore> store;
    std::unique_ptr<engine::LocalAdvertNetwork> adverts;
    // Stays empty except in the reminder test, which makes its own.
    std::unique_ptr<engine::LocalReminderCenter> reminders;
};

TEST_F(PlatformServicesOverlay, purchaseSheetShowsTheProductAndConfirmGrantsTheCoins) {
    BuildPlatformServices();
    Play(0.3);
    ASSERT_TRUE(game::Purchaser::Instance && game::Purchaser::Instance->IsInitialized());
    // The balance is read before buying, so the check is on what the purchase added.
    const int coins = game::Modules::totalCoin;
    game::Purchaser::Instance->BuyProductID("ProductCoinA");
    const engine::PixelImage sheet = Play(0.1);
    EXPECT_TRUE(Shown("PanelStoreSheet"));
    pictures::SavePicture(sheet, "purchase_sheet.png");
    // The sheet's panel fills the lower half; its buy button is green.
    const glm::u8vec4 button = sheet.At(kWidth / 2 - 150, kHeight - 140);
    EXPECT_GT(button.g, 150) << "no buy button drawn";
    EXPECT_LT(button.r, 100);
    ASSERT_TRUE(Click("ButtonApply"));
    Play(0.3);
    EXPECT_FALSE(Shown("PanelStoreSheet"));
    EXPECT_EQ(game::Modules::totalCoin, coins + 5000);
}

// The sheet is answered with its cancel button and given as long as a confirmed purchase gets, so
// a late grant would still be noticed.
TEST_F(PlatformServicesOverlay, cancelledSheetGrantsNothing) {
    BuildPlatformServices();
    Play(0.3);
    const int keys = game::Modules::totalKey;
    game::Purchaser::Instance->BuyProductID("ProductKeyA");
    Play(0.1);
    ASSERT_TRUE(Click("ButtonCancel"));
    Play(0.3);
    EXPECT_FALSE(Shown("PanelStoreSheet"));
    EXPECT_EQ(game::Modules::totalKey, keys);
}

TEST_F(PlatformServicesOverlay, rewardedVideoPaysAfterItsEndAndNotAfterASkip) {
    BuildPlatformServices();
    std::vector<bool> told;
    // The callback notes each answer in order, so the test sees how often it was called as well as
    // with what.
    game::ADSController::Instance->RequestRewardBasedVideo(
        true, [&](bool rewarded) { told.push_back(rewarded); });
    // At 1.2 s the video has run for about 0.7 of its 2 s: it can be skipped but not closed.
    const engine::PixelImage playing = Play(1.2);
    pictures::SavePicture(playing, "advert_rewarded_playing.png");
    EXPECT_TRUE(Shown("PanelAdvert"));
    EXPECT_TRUE(Shown("ButtonSkipAdvert"));
    EXPECT_FALSE(Shown("ButtonCloseAdvert"));
    // Now 3.2 s have passed, beyond the end at about 2.5 s, so the close button has to be there.
    const engine::PixelImage ended = Play(2.0);
    pictures::SavePicture(ended, "advert_rewarded_end.png");
    EXPECT_TRUE(Shown("ButtonCloseAdvert"));
    ASSERT_TRUE(Click("ButtonCloseAdvert"));
    Play(0.1);
    EXPECT_FALSE(Shown("PanelAdvert"));
    // The player is told false first and true once the video was watched, so a caller must accept
    // more than one answer.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    told.clear();
    game::ADSController::Instance->RequestRewardBasedVideo(
        true, [&](bool rewarded) { told.push_back(rewarded); });
    Play(1.0);
    ASSERT_TRUE(Click("ButtonSkipAdvert"));
    // About 1.5 s of video were left at the skip. Waiting 3 s goes past that end, so a payment on
    // the old schedule would be caught.
    Play(3.0);
    EXPECT_EQ(told, std::vector<bool>{false}) << "a skipped video paid";
}

TEST_F(PlatformServicesOverlay, interstitialAndBannerAreDrawn) {
    BuildPlatformServices();
    game::ADSController::Instance->RequestBanner();
    // Longer than the 0.5 s load, so the banner is ready when ShowBanner asks for it.
    Play(0.7);
    game::ADSController::Instance->ShowBanner();
    const engine::PixelImage banner = Play(0.1);
    pictures::SavePicture(banner, "advert_banner.png");
    EXPECT_TRUE(Shown("BannerAdvert"));
    EXPECT_FALSE(Shown("PanelAdvert"));
    // The strip at the top is the banner's gold.
    const glm::u8vec4 strip = banner.At(kWidth / 2 - 200, 40);
    EXPECT_GT(strip.r, 200);
    EXPECT_GT(strip.g, 150);

    game::ADSController::Instance->RequestInterstitial(true);
    const engine::PixelImage picture = Play(0.7);
    pictures::SavePicture(picture, "advert_interstitial.png");
    EXPECT_TRUE(Shown("PanelAdvert"));
    EXPECT_FALSE(Shown("ButtonSkipAdvert"));
    EXPECT_FALSE(Shown("ProgressTrack")) << "an interstitial has no progress";
    ASSERT_TRUE(Click("ButtonCloseAdvert"));
    Play(0.1);
    EXPECT_FALSE(Shown("PanelAdvert"));
}

TEST_F(PlatformServicesOverlay, reminderDueWhileTheGameWasClosedIsShownAtLaunch) {
    std::int64_t clock = 1'800'000'000;
    engine::LocalReminderSettings settings;
    settings.schedulePath = (dir / "reminders.sqlite").string();
    // The clock is captured by reference, so moving the variable forward moves it for both
    // reminder centers.
    settings.clock = [&clock] { return clock; };
    {
        // The inner block destroys the first center before the second opens the same file, as a
        // closed game would; the reminder survives only through that file.
        engine::LocalReminderCenter earlier(settings);
        engine::Notification reminder;
        reminder.id = 1;
        reminder.title = "Velmora - Multiplayer Runner";
        reminder.text = "You can be the best! Hurry back and put your skills at test!";
        earlier.ScheduleOnce(reminder, 60);
    }
    // The reminder was due 60 s after scheduling, so an hour later it is 3540 s overdue.
    clock += 3600;
    reminders = std::make_unique<engine::LocalReminderCenter>(settings);
    // Set before the overlays are built, since the reminder has to show at launch.
    engine::PlatformServices::notifications = reminders.get();
    BuildPlatformServices();
    const engine::PixelImage picture = Play(0.2);
    pictures::SavePicture(picture, "reminder_at_launch.png");
    ASSERT_TRUE(Shown("PanelReminder"));
    EXPECT_EQ(engine::World::Find("Title")->GetComponent<engine::Label>()->text,
              "Velmora - Multiplayer Runner");
    // With the 0.2 s already played, this goes just past the reminder's display time.
    Play(engine::DueReminderView::kShowSeconds);
    EXPECT_FALSE(Shown("PanelReminder")) << "the reminder stayed up";
}

}  // namespace
}  // namespace velmora::content
