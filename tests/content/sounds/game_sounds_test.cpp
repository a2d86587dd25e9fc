/*
 * Takes the clip names from the state store's own field macro, so a clip field added there is
 * tested without an edit here. Each named clip is fetched and measured for length, loudness and
 * peak.
 */
#include "content/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/state/modules_fields.h"

namespace velmora::content {
namespace {

// Every clip field of the game state store, plus the pickup's and the car's.
std::vector<std::string> NamesTheGameAsksFor() {
    std::vector<std::string> names;
// Only the field's name is used, turned into a string; type and value are dropped.
#define VELMORA_CLIP_NAME(type, name, value) names.push_back(#name);
    VELMORA_MODULES_CLIPS(VELMORA_CLIP_NAME)
#undef VELMORA_CLIP_NAME
    names.push_back("EatCoin");
    names.push_back("Horn");
    return names;
}

TEST(GameSounds, everyClipTheGameAsksForIsAudibleShortAndUnclipped) {
    for (const std::string& name : NamesTheGameAsksFor()) {
        engine::AudioClipPtr clip = GameSound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LT(clip->length(), 20.0f) << name;
        double energy = 0;
        int peak = 0;
        // The sum is a double because one squared sample can reach about 1.07 billion, and a few
        // would overflow an int.
        for (int16_t s : clip->samples())
            energy += double(s) * s, peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(std::sqrt(energy / clip->samples().size()), 500) << name << " is near silent";
        EXPECT_LT(peak, 30000) << name << " clips";
    }
    EXPECT_EQ(GameSounds().size(), NamesTheGameAsksFor().size()) << "a clip nobody plays";
    EXPECT_EQ(GameSound("audioTypo"), nullptr);
}

}  // namespace
}  // namespace velmora::content
