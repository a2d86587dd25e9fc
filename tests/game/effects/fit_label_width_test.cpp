// Captions that shrink to their button's width.
#include "game/effects/fit_label_width.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::World;

// Puts one label in a rect 120 wide, gives it font size 20 and lets FitLabelWidth work on it for a
// frame after each change of text. The width is measured with a real font loaded in SetUp, so a
// missing font file fails there and the test body does not run. The font list is static on Label,
// which is why TearDown empties it.
class CaptionFit : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        engine::Label::DefaultFonts() = {
            engine::Font::Load("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0)};
        ASSERT_TRUE(engine::Label::DefaultFonts().front());
        auto* object = World::CreateObject("Text");
        object->AddComponent<engine::RectTransform>()->sizeDelta = {120, 40};
        label = object->AddComponent<engine::Label>();
        label->fontSize = 20;
        object->AddComponent<FitLabelWidth>();
    }
    void TearDown() override {
        engine::Label::DefaultFonts().clear();
        StateFixture::TearDown();
    }
    engine::Label* label = nullptr;
};

TEST_F(CaptionFit, shrinksAWideCaptionToItsWidthAndGrowsBackForAShortOne) {
    label->text = "OK";
    RunFrames(1);
    EXPECT_EQ(label->fontSize, 20);

    label->text = "HERAUSFORDERUNG";  // about 1.4 times the width at 20
    ASSERT_GT(label->PreferredSize().x, 120);
    RunFrames(1);
    EXPECT_LT(label->fontSize, 20);
    EXPECT_GE(label->fontSize, 10);
    EXPECT_LE(label->PreferredSize().x, 120);

    label->text = "HERAUSFORDERUNG HERAUSFORDERUNG HERAUSFORDERUNG";
    RunFrames(1);
    EXPECT_EQ(label->fontSize, 10);  // no smaller than half the authored size

    // Follows the caption that was held at 10, so getting 20 back shows that fitting starts from
    // the authored size, not from the last shrunken one.
    label->text = "OK";
    RunFrames(1);
    EXPECT_EQ(label->fontSize, 20);
}

}  // namespace
}  // namespace velmora::game
