// A leaderboard board built from board replies, on templates made in code.
#include "game/online/leaderboard_board.h"

#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/online/board_reply.h"
#include "game/state/modules.h"
#include "tests/engine/core/engine_reset_fixture.h"
#include "tests/game/online/board_templates.h"

namespace velmora::game {
namespace {

// Builds boards straight from reply text, with no server and no frames run. A test calls Build,
// then reads the rows under the Content child of panelTop.
class Leaderboard : public engine::testing::EngineResetTest {
  protected:
    void SetUp() override {
        EngineResetTest::SetUp();
        Modules::ResetAllFields();
        owner_ = engine::World::CreateObject("PageAchievement")->AddComponent<Owner>();
        testing::UseBoardTemplates(board_, "Country");
        board_.pointList = {0, -40, 0};
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        Modules::ResetAllFields();
    }
    // Stands in for a finished request: the text is parsed here and done is set by hand, so Build
    // has a complete download at once.
    void Build(const std::string& reply) {
        BoardDownload download;
        download.rows = BoardReply::Parse(reply, false);
        download.done = true;
        board_.Build(download, *owner_, true);
    }
    // Takes the position among the shown rows, which is not the rank once lines are skipped. The
    // lookups are not checked for null, so a test asserts childCount first.
    std::string Text(size_t row, const char* child) {
        engine::SceneObject* content = board_.panelTop->FindChild("Content");
        return content->GetChild(row)->FindChild(child)->GetComponent<engine::Label>()->text;
    }
    struct Owner : engine::Component {};
    Owner* owner_ = nullptr;
    LeaderboardBoard board_;
};

TEST_F(Leaderboard, thirtyRowsAlternateTheirTintAndRankOneToThirty) {
    std::string reply;
    for (int i = 0; i < 30; ++i)
        reply += "p" + std::to_string(i) + ";Null;" + std::to_string(900 - i) + "\n";
    Build(reply);
    engine::SceneObject* content = board_.panelTop->FindChild("Content");
    ASSERT_EQ(content->childCount(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        const glm::vec4 tint = content->GetChild(i)->GetComponent<engine::Image>()->color;
        // Rows count from zero here, so the tinted ones are those ranked 2, 4, 6 and so on; the
        // rest stay plain white.
        EXPECT_EQ(tint, i % 2 == 1 ? Modules::colorListLine : glm::vec4(1)) << i;
        EXPECT_EQ(Text(i, "Index"), std::to_string(i + 1));
    }
    // Row 29 holds 900 - 29 = 871, so the rows keep the order of the reply.
    EXPECT_EQ(Text(29, "Score"), "871");
    EXPECT_EQ(board_.panelTop->parent(), board_.parentList.Get());
    EXPECT_EQ(board_.panelTop->transform().localPosition(), board_.pointList);
    EXPECT_FALSE(board_.panelLoading->activeSelf());
    EXPECT_EQ(board_.listAvatar.size(), 30u);
}

TEST_F(Leaderboard, skippedLinesKeepTheirRankAndNamesStayPlainText) {
    // Four lines go in and two rows come out: the empty second line and the one without fields are
    // dropped. The rank comes from the line, so b on the third line shows 3 although it is the
    // second row.
    Build("<color=red>a</color>;Null;5\n\nb;Null;3\nshort\n");
    engine::SceneObject* content = board_.panelTop->FindChild("Content");
    ASSERT_EQ(content->childCount(), 2u);
    EXPECT_EQ(Text(0, "Name"), "<color=red>a</color>");
    EXPECT_FALSE(content->GetChild(0)->FindChild("Name")->GetComponent<engine::Label>()->richText);
    EXPECT_EQ(Text(1, "Index"), "3");
    EXPECT_EQ(board_.listAvatar.size(), 2u);  // one slot per shown row
}

TEST_F(Leaderboard, aReplyWithoutDataKeepsTheBoardAndShowsLoadingOrNothing) {
    Build("a;Null;5");
    engine::SceneObject* shown = board_.panelTop.Get();
    ASSERT_TRUE(shown);
    Build("null");
    EXPECT_EQ(board_.panelTop.Get(), shown);
    EXPECT_TRUE(board_.panelLoading->activeSelf());

    board_.loadingOnNoData = false;  // the multiplayer board
    // Hidden by hand because the previous reply left it showing; otherwise the check below could
    // not tell whether Build had shown it.
    board_.panelLoading->SetActive(false);
    Build("");
    EXPECT_FALSE(board_.panelLoading->activeSelf());
    EXPECT_EQ(board_.panelTop.Get(), shown);
}

}  // namespace
}  // namespace velmora::game
