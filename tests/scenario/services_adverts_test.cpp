// Adverts through the real loop: the interstitial at every run end with the
// default pacing, and the free key paid only for a video watched to its end.
#include "tests/scenario/services_scenario.h"

namespace velmora::testing {
namespace {

class ServicesAdverts : public ServicesScenario {};

TEST_F(ServicesAdverts, everyGameOverShowsTheInterstitialTheMenuLoadedBeforeIt) {
    const nlohmann::json before = Play(
        FirstRunScript(FirstRunUntil::bonusClosed, 0.5, "+0 await runTimeShowInterstitial 0\n") +
        "+0 quit\n");
    ASSERT_FALSE(before.is_discarded()) << err_;
    EXPECT_EQ(Advert(before, "interstitial")["shownCount"], 1) << "the first run's end";
    EXPECT_TRUE(Advert(before, "interstitial")["onScreen"].get<bool>());

    // The player closes it, goes home, and the next run's end shows the next
    // one, loaded by the menu's reset.
    const nlohmann::json state = Play(
        "0 await statusGame menu 10\n"
        "+0 click ButtonPlay 20\n"
        "+0 await statusGame play 8\n"
        "+0 await statusGame over 60\n"
        "+0 click PanelOutsideClick 8\n"
        "+1 click ButtonCloseAdvert 5\n"
        "+0.5 click ButtonGoHomeClick 8\n"
        "+0 await statusGame menu 10\n"
        "+2 click ButtonPlay\n"
        "+0 await statusGame play 8\n"
        "+0 await statusGame over 60\n"
        "+0 click PanelOutsideClick 8\n"
        "+1 quit\n");
    ASSERT_FALSE(state.is_discarded()) << err_;
    EXPECT_EQ(Advert(state, "interstitial")["shownCount"], 2);
    EXPECT_TRUE(Advert(state, "interstitial")["onScreen"].get<bool>());
    EXPECT_EQ(state["modules"]["runTimeShowInterstitial"], 0);
}

TEST_F(ServicesAdverts, theFreeKeyIsPaidForAVideoWatchedToItsEndAndNotForASkip) {
    Play("0 await statusGame menu 10\n+1 quit\n");
    const std::string openReady = std::string(kAtMenu) +
                                  "+0 click ButtonKeyMenuClick\n"
                                  "+1.2 click ButtonViewAdsClick 5\n";

    StampSecondsAgo("GetKey", 3600);
    const nlohmann::json skipped =
        Play(openReady + "+3 click ButtonSkipAdvert 5\n+1 await totalKey 0\n+6 quit\n");
    ASSERT_FALSE(skipped.is_discarded()) << err_;
    EXPECT_EQ(Advert(skipped, "rewardedVideo")["shownCount"], 1);
    EXPECT_EQ(skipped["modules"]["totalKey"], 0) << "paid for a skipped video";

    StampSecondsAgo("GetKey", 3600);
    const nlohmann::json watched = Play(openReady +
                                        "+3 await totalKey 0\n"  // still playing: not yet
                                        "+4 click ButtonCloseAdvert 5\n"
                                        "+0 await totalKey 1 5\n"
                                        "+2 quit\n");
    ASSERT_FALSE(watched.is_discarded()) << err_;
    EXPECT_EQ(Advert(watched, "rewardedVideo")["shownCount"], 1);
    EXPECT_EQ(watched["modules"]["totalKey"], 1) << "one key, paid once";
}

}  // namespace
}  // namespace velmora::testing
