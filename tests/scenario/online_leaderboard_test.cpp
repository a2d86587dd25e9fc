// The leaderboard page through the real loop: after a run it counts the
// run's figures and offers to double the run's coins with a rewarded video;
// from the menu it shows the totals and no offer; the back key goes home.
#include <string>

#include "tests/scenario/online_support.h"

namespace velmora::testing {
namespace {

class LeaderboardScenario : public OnlineScenario {};

TEST_F(LeaderboardScenario, afterARunTheVideoDoublesTheRunsCoinsOnceAndTheyAreSaved) {
    const Seen seen = Play("kim",
                           FirstRunScript(FirstRunUntil::leaderboard) +
                               // The run end's interstitial covers the page first.
                               "+0 click ButtonCloseAdvert 10\n"
                               "+3 click DoubleCoins\n"
                               "+0 click ButtonCloseAdvert 15\n"  // the video played out
                               "+3 quit\n",
                           {"--seed", "7"});
    ASSERT_FALSE(seen.state.is_discarded()) << err_;
    const auto& m = seen.state["modules"];
    const int runCoins = m["coinPlayer"];
    const int total = m["totalCoin"];
    EXPECT_EQ(m["itemBonusViewAds"], "DoubleCoins");
    EXPECT_EQ(seen.shownScore, std::to_string(std::lround(m["scorePlayer"].get<double>())));
    EXPECT_EQ(seen.shownCoins, std::to_string(2 * runCoins));
    EXPECT_EQ(seen.shownTotalCoins, std::to_string(total));
    EXPECT_FALSE(seen.offerOpen) << "paid once: the offer is closed";
    // The first-run bonus, the run's coins and the video's: kept on disk.
    EXPECT_EQ(total, 5000 + 2 * runCoins);
    const Seen again = Play("kim", "0 await statusGame menu 10\n+0.5 quit\n");
    EXPECT_EQ(again.state["modules"]["totalCoin"], total);
}

TEST_F(LeaderboardScenario, fromTheMenuItShowsTheTotalsWithoutAnOfferAndBackGoesHome) {
    const Seen menu = Play("kim",
                           "0 await statusGame menu 10\n"
                           "+0.5 click ButtonRankingClick\n"
                           "+0 click ButtonTopCountryClick 8\n"
                           "+3 quit\n");
    ASSERT_FALSE(menu.state.is_discarded()) << err_;
    EXPECT_EQ(menu.state["shown"][0], "containAchievement");
    EXPECT_FALSE(menu.offerOpen);
    EXPECT_EQ(menu.shownCoins, std::to_string(menu.state["modules"]["totalCoin"].get<int>()));
    const Seen back = Play("kim",
                           "0 await statusGame menu 10\n"
                           "+0.5 click ButtonRankingClick\n"
                           "+0 click ButtonTopCountryClick 8\n"
                           "+0.5 back\n"
                           "+0.5 quit\n");
    const auto& shown = back.state["shown"];
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "containAchievement"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "containUIMenu"), shown.end());
}

}  // namespace
}  // namespace velmora::testing
