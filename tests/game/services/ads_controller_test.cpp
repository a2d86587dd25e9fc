/*
 * Drives the advert controller against a local advert network whose loads, videos and failures run
 * on simulated time. A test makes a request, advances past the load delay, then closes or skips
 * what is shown and compares the answers its callback collected. RequestRewardBasedVideo tells its
 * caller false when the video is shown and true after a full view, whereas WatchRewardedVideo
 * gives a single final outcome. The remaining tests follow the interstitial and native panel
 * states through loading and showing.
 */
#include "game/services/ads_controller.h"

#include <gtest/gtest.h>

#include "engine/services/local_advert_network.h"
#include "tests/game/services/services_fixture.h"

namespace velmora::game {
namespace {

class ADSControllerTest : public testing::ServicesFixture {
  protected:
    // The network is installed before the controller is created, so the controller finds it from
    // its first frame. Loads take 1 s and videos 5 s, and the time steps in the tests are chosen
    // to match.
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::LocalAdvertSettings settings;
        settings.loadDelaySeconds = 1;
        settings.videoSeconds = 5;
        network = std::make_unique<engine::LocalAdvertNetwork>(settings);
        engine::PlatformServices::adverts = network.get();
        ads = Create<ADSController>("ADSController", [](ADSController&) {});
        Advance(0);
    }
    // The world is reset first so that the controller is gone before the network it calls is
    // destroyed.
    void TearDown() override {
        engine::World::Reset();
        ServicesFixture::TearDown();
        network.reset();
    }
    // A caller that records what it was told.
    std::function<void(bool)> Caller(std::vector<bool>& told) {
        // Answers are appended to the caller's own vector through a reference, so that vector has
        // to outlive the request. Their order is kept, which lets tests tell false then true from
        // true alone.
        return [&told](bool rewarded) { told.push_back(rewarded); };
    }
    // Runs 5.1 s, just over the 5 s video, before closing it, so the close counts as a full view.
    // The last zero-length step lets the outcome reach the caller.
    void WatchToTheEnd() {
        Advance(5.1);
        network->Close(engine::AdvertKind::rewardedVideo);
        Advance(0);
    }

    std::unique_ptr<engine::LocalAdvertNetwork> network;
    ADSController* ads = nullptr;
};

// The first request only loads. The second arrives during that load and turns on auto-show instead
// of waiting for another load, so the video appears after the one second.
TEST_F(ADSControllerTest, pressWhileLoadingSwitchesToAutoShowAndPaysAfterTheFullView) {
    std::vector<bool> told;
    ads->RequestRewardBasedVideo(false, Caller(told));
    EXPECT_EQ(ads->rewardState, AdsState::Loading);
    ads->RequestRewardBasedVideo(true, Caller(told));
    EXPECT_TRUE(ads->rewardVideoAutoShow);
    Advance(1);
    EXPECT_NE(network->Shown(engine::AdvertKind::rewardedVideo), nullptr)
        << "not shown when loaded";
    WatchToTheEnd();
    // The replaced press is told false, the shown request false then true.
    EXPECT_EQ(told, (std::vector<bool>{false, false, true}));
}

// The reward belongs to the request whose video is on screen. A request made during playback must
// not take over its callback.
TEST_F(ADSControllerTest, rewardStaysWithTheRequestThatWasShown) {
    std::vector<bool> first;
    std::vector<bool> second;
    ads->RequestRewardBasedVideo(true, Caller(first));
    Advance(1);
    ASSERT_NE(network->Shown(engine::AdvertKind::rewardedVideo), nullptr);
    ads->RequestRewardBasedVideo(false, Caller(second));  // another button while the video plays
    WatchToTheEnd();
    EXPECT_EQ(first, (std::vector<bool>{false, true}));
    // Counts only the true answers, leaving open whether the second caller is told false.
    EXPECT_EQ(std::count(second.begin(), second.end(), true), 0) << "paid to the wrong caller";
}

// Skips after 2 of the 5 seconds. The single false is the one given when the video was shown, and
// no true may follow it.
TEST_F(ADSControllerTest, skippedVideoPaysNothingAndTheNextRequestLoadsAgain) {
    std::vector<bool> told;
    ads->RequestRewardBasedVideo(true, Caller(told));
    Advance(1);
    Advance(2);
    network->Skip();
    // Runs well past the video's length so that a late payment would be caught.
    Advance(10);
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(ads->rewardState, AdsState::None);
    ads->RequestRewardBasedVideo(true, Caller(told));
    EXPECT_EQ(ads->rewardState, AdsState::Loading);
}

// A video loaded earlier is used by the next auto-show request without more time passing. Showing
// it uses it up, so the state goes straight back to None.
TEST_F(ADSControllerTest, loadedVideoWithAutoShowIsShownAtOnceWithoutANewLoad) {
    std::vector<bool> told;
    ads->RequestRewardBasedVideo(false, Caller(told));
    Advance(1);
    ASSERT_EQ(ads->rewardState, AdsState::Loaded);
    ads->RequestRewardBasedVideo(true, Caller(told));
    EXPECT_NE(network->Shown(engine::AdvertKind::rewardedVideo), nullptr);
    EXPECT_EQ(ads->rewardState, AdsState::None);
}

// One load is made to fail. The error state must not block the next request, which loads and pays
// normally.
TEST_F(ADSControllerTest, failedLoadReportsFalseOnceAndTheNextRequestLoadsAgain) {
    network->Settings().failNextLoads = 1;
    std::vector<bool> told;
    ads->RequestRewardBasedVideo(true, Caller(told));
    Advance(1);
    EXPECT_EQ(ads->rewardState, AdsState::Error);
    std::vector<bool> later;
    ads->RequestRewardBasedVideo(true, Caller(later));
    // Checked after the second request to show that the failed caller was told once and is not
    // answered again on behalf of the new one.
    EXPECT_EQ(told, std::vector<bool>{false});
    Advance(1);
    WatchToTheEnd();
    EXPECT_EQ(later, (std::vector<bool>{false, true}));
}

// A quiet request stops at Loaded and waits for ShowInterstitial.
TEST_F(ADSControllerTest, interstitialRequestedQuietlyIsShownOnceByThePacing) {
    ads->RequestInterstitial(false);
    EXPECT_EQ(ads->interstitialState, AdsState::Loading);
    Advance(1);
    EXPECT_EQ(ads->interstitialState, AdsState::Loaded);
    EXPECT_EQ(network->Shown(engine::AdvertKind::interstitial), nullptr) << "shown without asking";
    ads->ShowInterstitial();
    EXPECT_NE(network->Shown(engine::AdvertKind::interstitial), nullptr);
    EXPECT_EQ(ads->interstitialState, AdsState::None);
    network->Close(engine::AdvertKind::interstitial);
    Advance(0);
    // The one load was used by the first show, so this call has nothing to present.
    ads->ShowInterstitial();
    EXPECT_EQ(network->Shown(engine::AdvertKind::interstitial), nullptr)
        << "shown twice from one load";
}

// Requests twice in a row and still expects Loaded after one load delay. Opening the panel then
// returns the state to None.
TEST_F(ADSControllerTest, nativePanelGoesBackToNoneWhenOpened) {
    ads->RequestNativeExpressAdView();
    ads->RequestNativeExpressAdView();
    Advance(1);
    EXPECT_EQ(ads->nativeState, AdsState::Loaded);
    ads->ShowNativeExpress();
    Advance(0);
    EXPECT_EQ(ads->nativeState, AdsState::None);
}

// WatchRewardedVideo: one outcome per request, whatever the path.
TEST_F(ADSControllerTest, watchedVideoTellsItsOutcomeOnceOnEveryPath) {
    using Step = std::function<void()>;
    // One way a request can go: a step before it, a step once the load delay has passed, and the
    // outcome its caller should get.
    struct Path {
        const char* name;
        Step beforeRequest;
        Step whileShown;
        bool rewarded;
    };
    const Step nothing = [] {};
    const std::vector<Path> paths = {
        {"watched to its end", nothing, [this] { WatchToTheEnd(); }, true},
        {"skipped", nothing,
         [this] {
             Advance(2);
             network->Skip();
         },
         false},
        {"failed to load", [this] { network->Settings().failNextLoads = 1; }, nothing, false},
    };
    // The paths share one controller, so each also depends on the one before it having left the
    // controller ready for a new request. The final 10 s would expose a second answer.
    for (const Path& path : paths) {
        std::vector<bool> told;
        path.beforeRequest();
        ads->WatchRewardedVideo(Caller(told));
        Advance(1);
        path.whileShown();
        Advance(10);
        EXPECT_EQ(told, std::vector<bool>{path.rewarded}) << path.name;
    }
}

// The replaced caller gets its false at once, before time moves on. The load already under way
// then serves the second caller, so one load delay is enough.
TEST_F(ADSControllerTest, watchedVideoReplacedBeforeItIsShownIsToldFalseAndTheNewCallerPaid) {
    std::vector<bool> first;
    std::vector<bool> second;
    ads->WatchRewardedVideo(Caller(first));
    ads->WatchRewardedVideo(Caller(second));
    EXPECT_EQ(first, std::vector<bool>{false});
    Advance(1);
    WatchToTheEnd();
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
}

// The first request loads the video quietly and the second takes it over. The reward has to follow
// the newer caller even though the load was started for the older one.
TEST_F(ADSControllerTest, watchedVideoAlreadyLoadedIsShownAtOnceAndPaysItsCaller) {
    std::vector<bool> quiet;
    ads->RequestRewardBasedVideo(false, Caller(quiet));
    Advance(1);
    std::vector<bool> told;
    ads->WatchRewardedVideo(Caller(told));
    ASSERT_NE(network->Shown(engine::AdvertKind::rewardedVideo), nullptr);
    WatchToTheEnd();
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), true), 0) << "paid to the replaced caller";
}

}  // namespace
}  // namespace velmora::game
