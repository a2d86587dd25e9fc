// Server records checked on receipt against the game's catalogues, and the
// rule that a completed goal is not offered again the same day.
#include "game/progression/goal_offer.h"

#include <gtest/gtest.h>

#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

class GoalOfferTest : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        // Three entries make items 0, 1 and 2 valid, so a record naming item 3 is the first beyond
        // the end.
        Modules::listMissions.resize(3);
        // With R, U and N listed, RUN can be spelled and RUNS can't. Both catalogues are filled
        // here because validity is judged against them.
        for (const char* letter : {"R", "U", "N"}) Modules::listChallenge.push_back({letter, {}});
    }
};

TEST_F(GoalOfferTest, onlyRecordsTheCataloguesCanShowAreValid) {
    // The first row is the valid pattern. The later rows cover an index past either end, a count
    // of 0, an unknown kind, a missing sixth field, text that is no record, and a number too large
    // for a 32-bit int.
    const std::pair<const char*, bool> missions[] = {
        {"M1;X;2;10;0;250", true},         {"M1;X;3;10;0;250", false},  // no item 3
        {"M1;X;2;0;0;250", false},         {"M1;X;2;10;5;250", false},  // count 0, kind 5
        {"M1;X;-1;10;0;250", false},       {"M1;X;2;10;0", false},     {"null", false}, {"", false},
        {"M1;X;2;99999999999;0;1", false},
    };
    for (auto [record, valid] : missions)
        EXPECT_EQ(GoalOffer::IsValidMission(record), valid) << record;
    // The last field is a range that needs two numbers, the lower first, so "8,5" and "5" fail. An
    // empty word is refused, and lower case does not match the listed letters.
    const std::pair<const char*, bool> challenges[] = {
        {"C1;X;RUN;1;5,8", true}, {"C1;X;RUNS;1;5,8", false},  // no model for S
        {"C1;X;;1;5,8", false},   {"C1;X;RUN;1;8,5", false},
        {"C1;X;RUN;1;5", false},  {"C1;X;run;1;5,8", false},
    };
    for (auto [record, valid] : challenges)
        EXPECT_EQ(GoalOffer::IsValidChallenge(record), valid) << record;
    // Item 0 was valid with three entries and fails with none, so the limit follows the list's
    // current size and is no fixed number.
    Modules::listMissions.clear();
    EXPECT_FALSE(GoalOffer::IsValidMission("M1;X;0;10;0;250"));
}

TEST_F(GoalOfferTest, theGoalCompletedLastIsOfferedAgainOnlyOnANewDay) {
    Modules::dataMissionsOld = "M1;X;2;10;0;250";
    Modules::newMissions = false;
    EXPECT_FALSE(GoalOffer::TakesMission("M1;X;2;10;0;250"));
    // Differs from the completed record in its first field alone, which is enough to make it a new
    // goal on the same day.
    EXPECT_TRUE(GoalOffer::TakesMission("M2;X;2;10;0;250"));
    Modules::newMissions = true;
    EXPECT_TRUE(GoalOffer::TakesMission("M1;X;2;10;0;250"));
    Modules::dataChallengeOld = "C1;X;RUN;1;5,8";
    // Challenges have their own day flag and last record, so the mission flag set above does not
    // decide this.
    Modules::newChallenge = false;
    EXPECT_FALSE(GoalOffer::TakesChallenge("C1;X;RUN;1;5,8"));
    Modules::newChallenge = true;
    EXPECT_TRUE(GoalOffer::TakesChallenge("C1;X;RUN;1;5,8"));
}

}  // namespace
}  // namespace velmora::game
