// The mystery-box page before and after the opening tap, in English,
// Arabic and Japanese; the pictures go to <build>/pictures/.
#include <gtest/gtest.h>

#include "content/scenes/mystery_box_page.h"
#include "engine/core/world.h"
#include "game/progression/page_open_mystery_box.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

// Runs the mystery-box page once per language: it is built with one box in stock, pictured closed,
// tapped, and pictured again with the prize. The language and the stock go into the shared module
// fields before the page is built and started.
class MysteryBoxPagePicture : public PageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MysteryBoxPagePicture, aTapOpensTheBoxAndShowsThePrizeItPaid) {
    game::Modules::ResetAllFields();
    game::Modules::indexLanguage = GetParam();
    game::Modules::totalMysteryBox = 1;
    engine::SceneObject* root = engine::World::CreateObject("ContainOpenBox");
    game::Modules::containOpenBox = root;
    game::PageOpenMysteryBox* page = content::BuildMysteryBoxPage(root, canvas);
    // The new page gets one frame before CallStart.
    engine::FrameLoop::RunFrame(1.0f / 60);
    page->CallStart();
    const engine::PixelImage closed = RenderPage(2);
    page->TapScene();
    engine::PixelImage opened;
    // Each picture replaces the one before, so the last of the 40 is saved.
    for (int i = 0; i < 40; ++i) opened = RenderPage(1);  // past the prize at 0.5 s
    const std::string tag = std::to_string(GetParam());
    EXPECT_TRUE(SavePicture(closed, "box_closed_" + tag + ".png"));
    EXPECT_TRUE(SavePicture(opened, "box_opened_" + tag + ".png"));
    EXPECT_TRUE(page->openDone);
    // The single box must be spent by the tap.
    EXPECT_EQ(game::Modules::totalMysteryBox, 0);
    EXPECT_FALSE(page->textTitleItem->text.empty());
    game::Modules::ResetAllFields();
}

// The numbers are language indexes and also end up in the picture names, which keeps the runs from
// overwriting each other.
INSTANTIATE_TEST_SUITE_P(Languages, MysteryBoxPagePicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
