// The animated "Loading" label, driven through the real frame loop.
#include "game/flow/text_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "tests/engine/text/font_coverage.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Uses the state fixture, whose RunSeconds moves the frame loop on and with it the label's timer.
class LoadingLabel : public testing::StateFixture {};

TEST_F(LoadingLabel, cyclesItsDotsASecondAStep) {
    auto* text = World::CreateObject("TextLoading")->AddComponent<TextLoading>();
    text->CallStart();
    const std::string word = AllLanguages::topLoading()[0];
    EXPECT_EQ(text->originText, word);
    std::vector<std::string> shown;
    // The extra 0.3 seconds put each reading well between two steps, so a frame of drift cannot
    // change the result. The readings fall at 0.3, 1.3, 2.3, 3.3 and 4.3 seconds.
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
    // A timer left over from the first start would add a dot of its own in this second, and the
    // label would show more than two.
    RunSeconds(1.0f);
    EXPECT_EQ(text->shownText, word + "..");
}

TEST_F(LoadingLabel, drawsTheLettersOfEveryLanguage) {
    SceneObject* object = World::CreateObject("TextLoading");
    auto* text = object->AddComponent<TextLoading>();
    text->textLoading = object->AddComponent<engine::Label>();
    for (int language = 0; language < AllLanguages::kLanguageCount; ++language) {
        // The language has to be set before CallStart, which picks the word and the fonts for it.
        Modules::indexLanguage = language;
        text->CallStart();
        const engine::Label& label = *text->textLoading.Get();
        // An empty font list makes the letter check below pointless, so the test stops here.
        ASSERT_FALSE(label.fonts.empty()) << language;
        // The result is the first letter that none of the label's fonts can draw, and 0 means that
        // there is none.
        EXPECT_EQ(engine::testing::FirstUndrawnLetter(label.fonts, text->originText), 0u)
            << language;
    }
}

}  // namespace
}  // namespace velmora::game
