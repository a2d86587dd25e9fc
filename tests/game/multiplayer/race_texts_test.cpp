#include "game/multiplayer/race_texts.h"

#include <gtest/gtest.h>

namespace velmora::game {
namespace {

TEST(RaceTexts, everyTextIsThereInAllElevenLanguages) {
    ASSERT_TRUE(RaceTexts::Problems().empty()) << RaceTexts::Problems().front();
    ASSERT_FALSE(RaceTexts::Keys().empty());
    for (const std::string& key : RaceTexts::Keys()) EXPECT_EQ(RaceTexts::Get(key).size(), 11u);
    EXPECT_EQ(RaceTexts::Get("raceCompetitor")[0], "COMPETITOR");
    // A key the table lacks reads as its name, in every language.
    EXPECT_EQ(RaceTexts::Get("raceNoSuchText")[10], "raceNoSuchText");
}

}  // namespace
}  // namespace velmora::game
