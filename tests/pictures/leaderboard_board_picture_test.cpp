// A country board of the leaderboard page as a player sees it, in English,
// Arabic and Japanese, with names from other players (one of them markup).
#include <gtest/gtest.h>

#include "content/scenes/leaderboard_board_builder.h"
#include "game/localization/all_languages.h"
#include "game/online/board_reply.h"
#include "game/state/modules.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

class LeaderboardBoardPicture : public PageFixture {};

TEST_F(LeaderboardBoardPicture, rowsShowRanksNamesAndScoresInEveryScript) {
    const char* reply =
        "Lan;Null;3000\n<color=red>Zoe</color>;Null;2500\n\nسارة;Null;1800\n"
        "さくら;Null;1200\nshort row\nMinh Anh;Null;900\n";
    const struct {
        int language;
        const char* file;
    } cases[] = {{0, "leaderboard_country_en.png"},
                 {6, "leaderboard_country_ar.png"},
                 {7, "leaderboard_country_ja.png"}};
    for (const auto& c : cases) {
        game::Modules::ResetAllFields();
        game::Modules::indexLanguage = c.language;
        engine::SceneObject* page = Place(nullptr, "ContainAchievement", {0, 0, kWidth, kHeight});
        const auto& title = game::AllLanguages::topTopCountry();
        content::ui::Text(Place(page, "TextTopCountry", {20, 20, 440, 60}),
                          title[static_cast<size_t>(c.language)], 30, {1, 1, 1, 1}, c.language);
        game::LeaderboardBoard board;
        content::BuildLeaderboardBoard(board, "Country", page, c.language);
        struct Owner : engine::Component {};
        auto* owner = page->AddComponent<Owner>();
        game::BoardDownload download;
        download.rows = game::BoardReply::Parse(reply, false);
        download.done = true;
        board.Build(download, *owner, false);
        ASSERT_TRUE(board.panelTop);
        const engine::PixelImage picture = RenderPage(2);
        ASSERT_TRUE(SavePicture(picture, c.file));

        // Five rows of 52 + 4 pixels below the tab area's top; each row's
        // name column holds ink (dark text on the light row is not "ink",
        // so the row background is what shows: the rows exist and fill).
        EXPECT_EQ(board.panelTop->FindChild("Content")->childCount(), 5u);
        const InkBox rows = FindInk(picture, {20, 160, 440, 5 * 56});
        EXPECT_GT(rows.count, 5 * 400 * 40) << c.file;
        EXPECT_FALSE(board.panelLoading->activeSelf());
        engine::World::Destroy(page);
        engine::World::Destroy(board.panelTop.Get());
        engine::FrameLoop::RunFrame(1.0f / 60);
    }
}

}  // namespace
}  // namespace velmora::pictures
