/*
 * Drives a simulated advert network through loading, showing and closing on a clock moved by hand,
 * and compares the events it raises with an exact list. Advance adds to the time and polls; the
 * network hands its queued events to the listener during a poll, so a test that has just called
 * Close uses Advance(0) to collect the result without time passing. The one-second load delay and
 * five-second video from Settings are what the advances are measured against. Request ids start at
 * 1 in a new network, which lets the expected strings spell them out.
 */
#include "engine/services/local_advert_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using ::testing::ElementsAre;

// Turns an event into one string, such as "banner 1 loaded", so that a single ElementsAre checks
// kind, request id and order together, and an extra event fails the test as surely as a lost one.
class Recorder : public AdvertListener {
  public:
    std::vector<std::string> events;
    void OnAdvertEvent(AdvertKind kind, int requestId, AdvertEvent event) override {
        events.push_back(std::string(Name(kind)) + " " + std::to_string(requestId) + " " +
                         Name(event));
    }
};

class LocalAdvertNetworkTest : public ::testing::Test {
  protected:
    LocalAdvertNetworkTest() : network(Settings()) {
        network.SetListener(&listener);
        network.Poll(now);
    }
    // Static because it runs while `network`, the first member, is being built, before `listener`
    // and `now` exist.
    static LocalAdvertSettings Settings() {
        LocalAdvertSettings settings;
        settings.loadDelaySeconds = 1;
        settings.videoSeconds = 5;
        // The order matters: the rewarded video test expects the first entry to be shown first.
        settings.creatives = {"character:002", "board:003"};
        return settings;
    }
    void Advance(double seconds) { network.Poll(now += seconds); }

    LocalAdvertNetwork network;
    Recorder listener;
    double now = 0;
};

TEST_F(LocalAdvertNetworkTest, rewardedVideoPaysOnlyWhenPlayedToItsEnd) {
    const int request = network.Load(AdvertKind::rewardedVideo, "unit");
    Advance(0.5);
    EXPECT_FALSE(network.IsLoaded(AdvertKind::rewardedVideo)) << "loaded before its delay";
    // 0.5 + 0.6 = 1.1 seconds, just past the one-second delay.
    Advance(0.6);
    ASSERT_TRUE(network.IsLoaded(AdvertKind::rewardedVideo));
    ASSERT_TRUE(network.Show(AdvertKind::rewardedVideo));
    EXPECT_FALSE(network.IsLoaded(AdvertKind::rewardedVideo)) << "a shown video is used up";
    EXPECT_EQ(network.Shown(AdvertKind::rewardedVideo)->creative, "character:002");
    // 4.9 of 5 seconds played, so the Close below has no effect and the video stays on show. The
    // next step brings it to 5.1, and then Close works.
    Advance(4.9);
    network.Close(AdvertKind::rewardedVideo);  // closing is not possible before the end
    EXPECT_NEAR(network.Shown(AdvertKind::rewardedVideo)->playedSeconds, 4.9, 1e-6);
    Advance(0.2);
    EXPECT_TRUE(network.Shown(AdvertKind::rewardedVideo)->finished);
    network.Close(AdvertKind::rewardedVideo);
    Advance(0);
    const std::string id = "rewardedVideo " + std::to_string(request) + " ";
    EXPECT_THAT(listener.events, ElementsAre(id + "loaded", id + "opened", id + "started",
                                             id + "rewarded", id + "closed"));
    EXPECT_EQ(network.Shown(AdvertKind::rewardedVideo), nullptr);
}

// Skipping at 3 of 5 seconds closes the video early. The ten seconds that follow run well past its
// full length, so a reward that was merely late would show up in the list.
TEST_F(LocalAdvertNetworkTest, skippedVideoClosesWithoutAReward) {
    network.Load(AdvertKind::rewardedVideo, "unit");
    Advance(1);
    network.Show(AdvertKind::rewardedVideo);
    Advance(3);
    network.Skip();
    Advance(10);
    EXPECT_THAT(listener.events, ElementsAre("rewardedVideo 1 loaded", "rewardedVideo 1 opened",
                                             "rewardedVideo 1 started", "rewardedVideo 1 closed"));
}

TEST_F(LocalAdvertNetworkTest, secondLoadWhileLoadingReturnsTheRequestUnderWay) {
    const int first = network.Load(AdvertKind::rewardedVideo, "unit");
    Advance(0.5);
    EXPECT_EQ(network.Load(AdvertKind::rewardedVideo, "unit"), first);
    // 1.1 seconds after the first Load but only 0.6 after the second: the event arrives because
    // the second call joins the request without restarting its delay.
    Advance(0.6);
    EXPECT_THAT(listener.events, ElementsAre("rewardedVideo 1 loaded")) << "one load, one event";
}

TEST_F(LocalAdvertNetworkTest, failuresFollowTheSettings) {
    // Settings() on the network gives access to the live settings, so a change here applies to the
    // loads that follow without building a new network.
    network.Settings().failNextLoads = 1;
    network.Load(AdvertKind::interstitial, "unit");
    Advance(1);
    EXPECT_FALSE(network.IsLoaded(AdvertKind::interstitial));
    EXPECT_FALSE(network.Show(AdvertKind::interstitial)) << "showing nothing";
    network.Load(AdvertKind::interstitial, "unit");
    Advance(1);
    EXPECT_TRUE(network.IsLoaded(AdvertKind::interstitial)) << "forced failures are counted";
    network.Settings().fillRatePercent = 0;
    network.Load(AdvertKind::native, "unit");
    Advance(1);
    // Ids run on across kinds, and a failed load uses one up too: the interstitials take 1 and 2,
    // the native advert 3.
    EXPECT_THAT(listener.events, ElementsAre("interstitial 1 failedToLoad", "interstitial 2 loaded",
                                             "native 3 failedToLoad"));
}

// With 400 draws at 50 percent the mean is 200 and the standard deviation is sqrt(400 * 0.5 * 0.5)
// = 10. The limits of 140 and 260 lie six deviations out, so chance alone practically never fails
// the test.
TEST_F(LocalAdvertNetworkTest, fillRateIsDrawnPerLoad) {
    network.Settings().fillRatePercent = 50;
    network.Settings().loadDelaySeconds = 0;
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        network.Load(AdvertKind::interstitial, "unit");
        Advance(0);
        filled += network.IsLoaded(AdvertKind::interstitial) ? 1 : 0;
        // Clears the slot, so that an advert filled in this pass is not counted again in the next
        // one.
        network.Destroy(AdvertKind::interstitial);
    }
    EXPECT_GT(filled, 140);
    EXPECT_LT(filled, 260);
}

TEST_F(LocalAdvertNetworkTest, interstitialIsShownOnceAndClosedByThePlayer) {
    network.Load(AdvertKind::interstitial, "unit");
    Advance(1);
    EXPECT_TRUE(network.Show(AdvertKind::interstitial));
    EXPECT_FALSE(network.Show(AdvertKind::interstitial)) << "shown twice from one load";
    Advance(0);
    // Following the advert reports leftApplication but leaves it open; the closed event comes from
    // the Close after it.
    network.Follow(AdvertKind::interstitial);
    network.Close(AdvertKind::interstitial);
    Advance(0);
    EXPECT_THAT(listener.events,
                ElementsAre("interstitial 1 loaded", "interstitial 1 opened",
                            "interstitial 1 leftApplication", "interstitial 1 closed"));
}

// Unlike the full-screen kinds, a banner is not used up by being shown. Hide takes it off the
// screen and keeps the load, so Show works again with no second Load; after Destroy nothing is
// left to show.
TEST_F(LocalAdvertNetworkTest, bannerStaysLoadedAcrossHideAndShow) {
    network.Load(AdvertKind::banner, "unit");
    Advance(1);
    ASSERT_TRUE(network.Show(AdvertKind::banner));
    network.Hide(AdvertKind::banner);
    EXPECT_EQ(network.Shown(AdvertKind::banner), nullptr);
    ASSERT_TRUE(network.Show(AdvertKind::banner));
    EXPECT_NE(network.Shown(AdvertKind::banner), nullptr);
    network.Destroy(AdvertKind::banner);
    EXPECT_FALSE(network.Show(AdvertKind::banner));
}

TEST_F(LocalAdvertNetworkTest, eventsRaisedInsideAListenerWaitForTheNextPoll) {
    // Records first and then calls Show from inside the callback. The opened event this raises is
    // held back for the next poll, so the listener is not entered again while it is still handling
    // loaded.
    struct Reloader : Recorder {
        LocalAdvertNetwork* network = nullptr;
        void OnAdvertEvent(AdvertKind kind, int requestId, AdvertEvent event) override {
            Recorder::OnAdvertEvent(kind, requestId, event);
            if (event == AdvertEvent::loaded) network->Show(kind);
        }
    } reloader;
    reloader.network = &network;
    network.SetListener(&reloader);
    network.Load(AdvertKind::interstitial, "unit");
    Advance(1);
    EXPECT_THAT(reloader.events, ElementsAre("interstitial 1 loaded"));
    Advance(0);
    EXPECT_THAT(reloader.events, ElementsAre("interstitial 1 loaded", "interstitial 1 opened"));
}

}  // namespace
}  // namespace velmora::engine
