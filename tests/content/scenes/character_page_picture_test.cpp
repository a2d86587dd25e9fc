// The character page as a player sees it, in English, Arabic and Japanese:
// the focused character standing on the stage, the list's live thumbnails,
// and on the boards panel the character riding the focused board; the
// pictures go to <build>/pictures/.
#include <gtest/gtest.h>

#include "content/characters/character_catalogue.h"
#include "content/scenes/character_page.h"
#include "content/scenes/hero_template.h"
#include "content/scenes/hoverboard_template.h"
#include "engine/core/world.h"
#include "game/progression/page_construct_hero.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

class CharacterPagePicture : public PageFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Pixels of `area` that differ clearly from `background`.
    static int Drawn(const engine::PixelImage& image, PixelRect area, glm::u8vec4 background) {
        int count = 0;
        for (int y = area.y; y < area.y + area.w; ++y)
            for (int x = area.x; x < area.x + area.z; ++x) {
                const glm::ivec4 d = glm::ivec4(image.At(x, y)) - glm::ivec4(background);
                if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 60) ++count;
            }
        return count;
    }
};

TEST_P(CharacterPagePicture, showsTheFocusedItemOnTheStageAndLiveThumbnails) {
    game::Modules::ResetAllFields();
    game::Modules::indexLanguage = GetParam();
    game::Modules::totalCoin = 6000;
    game::Modules::listHeroUse = content::HeroTemplates();
    for (const content::HoverboardEntry& board : content::HoverboardCatalogue())
        game::Modules::listSkisUse.push_back(content::HoverboardTemplate(board.idSkis));
    // The stage shows through the interface: no page background over it.
    canvas->FindChild("Background")->SetActive(false);
    engine::SceneObject* root = engine::World::CreateObject("ContainHeroConstruct");
    game::Modules::containHeroConstruct = root;
    game::PageConstructHero* page = content::BuildCharacterPage(root, canvas);
    engine::FrameLoop::RunFrame(1.0f / 60);
    page->CallStart();
    const engine::PixelImage heroes = RenderPage(12);  // seven entries, one a physics step
    const std::string tag = std::to_string(GetParam());
    EXPECT_TRUE(SavePicture(heroes, "character_heroes_" + tag + ".png"));
    EXPECT_EQ(page->contentHero->childCount(), content::CharacterCatalogue().size());

    // The sky of the stage, and the entries' own colour around their models.
    const glm::u8vec4 sky = heroes.At(460, 160);
    EXPECT_GT(Drawn(heroes, {260, 180, 140, 300}, sky), 3000);  // the figure
    const glm::u8vec4 entry = heroes.At(122, 616);              // the second entry's corner
    EXPECT_GT(Drawn(heroes, {134, 620, 76, 84}, entry), 300);   // its thumbnail's figure

    page->ButtonBuySkisClick(false);
    const engine::PixelImage boards = RenderPage(14);
    EXPECT_TRUE(SavePicture(boards, "character_boards_" + tag + ".png"));
    EXPECT_EQ(page->contentSkis->childCount(), content::HoverboardCatalogue().size());
    EXPECT_GT(Drawn(boards, {240, 180, 200, 300}, sky), 3000);  // the rider and the board
    EXPECT_GT(InkDifference(heroes, boards), 0.02);
    game::Modules::ResetAllFields();
}

INSTANTIATE_TEST_SUITE_P(Languages, CharacterPagePicture, ::testing::Values(0, 6, 7));

}  // namespace
}  // namespace velmora::pictures
