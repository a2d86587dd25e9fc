// The animated "Loading" label, driven through the real frame loop.
#include "game/flow/text_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/localization/all_languages.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::World;

class LoadingLabel : public testing::StateFixture {};

TEST_F(LoadingLabel, cyclesItsDotsASecondAStep) {
    auto* text = World::CreateObject("TextLoading")->AddComponent<TextLoading>();
    text->CallStart();
    const std::string word = AllLanguages::topLoading()[0];
    EXPECT_EQ(text->originText, word);
    std::vector<std::string> shown;
    RunSeconds(0.3f);
    shown.push_back(text->shownText);
    for (int i = 0; i < 4; ++i) {
        RunSeconds(1.0f);
        shown.push_back(text->shownText);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{word + ".", word + "..", word + "...", word, word + "."}));
    // Starting again begins at one dot, with no second timer running.
    text->CallStart();
    RunSeconds(0.3f);
    EXPECT_EQ(text->shownText, word + ".");
    RunSeconds(1.0f);
    EXPECT_EQ(text->shownText, word + "..");
}

}  // namespace
}  // namespace velmora::game
