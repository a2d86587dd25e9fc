// Two players on one server, each launch a whole game through the headless
// driver: each finishes a run and finds the other on the world board, a
// country board holds its own country only, an invitation accepted makes
// them friends on both friends boards, and the one behind then has the other
// among the rivals of the next run.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/utf8.h"
#include "tests/scenario/online_support.h"

namespace velmora::testing {
namespace {

// From the menu to the leaderboard page, and long enough there for the
// upload and the boards.
constexpr const char* kOpenLeaderboard =
    "0 await statusGame menu 10\n"
    "+0.5 click ButtonRankingClick\n"
    "+0 click ButtonTopFacebookClick 8\n";

std::string LogIn(const std::string& name) {
    return "+0.5 click ButtonLoginFacebook\n"
           "+0.5 type " +
           name +
           "\n"
           "+0.2 click ButtonLoginClick\n";
}

class TwoPlayers : public OnlineScenario {};

TEST_F(TwoPlayers, seeEachOtherOnTheBoardsBecomeFriendsAndRivals) {
    // Both log in first, so the boards show their names. Ben's position is
    // on (France, by the server's geocoder); Ana's country comes from her
    // language.
    const std::vector<std::string> ana{"--system-language", "English", "--seed", "7"};
    const std::vector<std::string> ben{"--system-language", "English",   "--seed", "11",
                                       "--location",        "48.85,2.35"};
    Play("ana", std::string(kOpenLeaderboard) + LogIn("Ana") + "+3 quit\n", ana);
    const Seen benIn = Play("ben", std::string(kOpenLeaderboard) + LogIn("Ben") + "+3 quit\n", ben);
    const std::string benCode = benIn.state["modules"]["fbID"];
    ASSERT_FALSE(benCode.empty());
    ASSERT_NE(benCode, "Null");

    // Each finishes a run: the other is on the world board, and each
    // country board holds its own country only.
    // Ben waits a second longer for his first swipe: a longer run.
    const Seen anaRun = Play("ana", FirstRunScript(FirstRunUntil::leaderboard) + "+8 quit\n", ana);
    ASSERT_FALSE(anaRun.state.is_discarded()) << err_;
    EXPECT_EQ(anaRun.state["shown"][0], "containAchievement");
    const Seen benRun =
        Play("ben", FirstRunScript(FirstRunUntil::leaderboard, 1.5) + "+8 quit\n", ben);
    EXPECT_TRUE(Has(benRun.boards.at("world"), "Ana")) << "Ben's world board";
    EXPECT_TRUE(Has(benRun.boards.at("world"), "Ben"));
    EXPECT_EQ(benRun.boards.at("country"), std::vector<std::string>{"Ben"});
    const Seen anaBack = Play("ana", std::string(kOpenLeaderboard) + "+8 quit\n", ana);
    EXPECT_TRUE(Has(anaBack.boards.at("world"), "Ben")) << "Ana's world board";
    EXPECT_EQ(anaBack.boards.at("country"), std::vector<std::string>{"Ana"});

    // Ana invites Ben by his code; he accepts in his invite box: each finds
    // the other on the friends board.
    Play("ana",
         "0 await statusGame menu 10\n"
         "+0.5 click ButtonInviteFacebook\n"
         "+0.5 type " +
             benCode +
             "\n"
             "+0.2 click ButtonInviteClick\n"
             "+2 quit\n",
         ana);
    const Seen benFriends = Play("ben",
                                 "0 await statusGame menu 10\n"
                                 "+0.5 click ButtonInviteFacebook\n"
                                 "+0 click ButtonAcceptClick 8\n"
                                 "+1 click ButtonCloseClick\n"
                                 "+1 click ButtonRankingClick\n"
                                 "+8 quit\n",
                                 ben);
    EXPECT_TRUE(Has(benFriends.boards.at("friends"), "Ana")) << "Ben's friends board";
    const Seen anaFriends = Play("ana", std::string(kOpenLeaderboard) + "+8 quit\n", ana);
    EXPECT_TRUE(Has(anaFriends.boards.at("friends"), "Ben")) << "Ana's friends board";

    // The one behind takes friends as rivals and runs again: the other is
    // among the rivals the run's marker counts down to.
    const double anaBest = anaFriends.state["modules"]["totalScore"];
    const double benBest = benFriends.state["modules"]["totalScore"];
    ASSERT_NE(anaBest, benBest);
    const bool anaBehind = anaBest < benBest;
    // The rivals are collected as a run is made ready, so the setting is
    // changed in one launch and the run is the next launch's.
    const std::string behind = anaBehind ? "ana" : "ben";
    Play(behind,
         "0 await statusGame menu 10\n"
         "+0.5 click ButtonSettingClick\n"
         "+0.5 click ButtonCountryEnemy\n"
         "+0.3 click ButtonCloseMessage\n"
         "+0.5 quit\n",
         anaBehind ? ana : ben);
    const Seen next = Play(behind,
                           "0 await statusGame menu 10\n"
                           "+3 click ButtonPlay\n"
                           "+0 await statusGame play 8\n"
                           "+3 quit\n",
                           anaBehind ? ana : ben);
    const auto& rivals = next.state["modules"]["fbNameEnemy"];
    const std::string ahead = anaBehind ? "Ben" : "Ana";
    EXPECT_NE(std::find(rivals.begin(), rivals.end(), ahead), rivals.end()) << rivals.dump();
    const auto& scores = next.state["modules"]["fbHighScore"];
    const double aheadBest = anaBehind ? benBest : anaBest;
    EXPECT_NE(std::find(scores.begin(), scores.end(), std::round(aheadBest)), scores.end())
        << scores.dump();
    // The marker counts down to the nearest: the lowest rival, by name.
    EXPECT_TRUE(next.markerShown);
    ASSERT_FALSE(rivals.empty());
    EXPECT_EQ(next.markerName, engine::ToUpperUtf8(rivals.back().get<std::string>()));
}

}  // namespace
}  // namespace velmora::testing
