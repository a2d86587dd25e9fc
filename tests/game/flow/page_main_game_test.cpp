// The main page's buy buttons and menu counters.
#include "game/flow/page_main_game.h"

#include <gtest/gtest.h>

#include "engine/core/frame_loop.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/flow/button_item_buy.h"
#include "game/localization/all_languages.h"
#include "tests/game/flow/flow_fixture.h"

namespace velmora::game {
namespace {

// Gives each test a fresh page wired with just the parts that the tests read back. The template
// stands in for the real buy panel: a buy component on its root and a child named Number that
// holds the label.
class MainPage : public testing::FlowFixture {
  protected:
    void SetUp() override {
        // The base fixture goes first, so whatever it prepares is in place before the page's own
        // objects are created.
        FlowFixture::SetUp();
        page = engine::World::CreateObject("MainCamera")->AddComponent<PageMainGame>();
        page->containButtonBuy = engine::World::CreateObject("ContainButtonBuy");
        // The page and the shared state point at the same container, so code that reaches the
        // buttons through either one finds the same children.
        Modules::containButtonBuy = page->containButtonBuy;
        // The builder runs for each object made from the template. The tests look the label up
        // with FindChild("Number"), so the child's name has to stay as it is.
        page->panelShowBuyItems =
            engine::ObjectTemplate("PanelShowBuyItems", [](engine::SceneObject& root) {
                root.AddComponent<ButtonItemBuy>();
                engine::World::CreateObject("Number", &root)->AddComponent<engine::Label>();
            });
    }
    // Children are counted in the order they were added, so an index is a place in the stack and
    // not a kind of item. The index must be below childCount.
    engine::SceneObject* Button(size_t i) const { return page->containButtonBuy->GetChild(i); }
    PageMainGame* page = nullptr;
};

// What the player owns when the page builds its buttons. A count of zero means that the item gets
// no button at all.
struct Stock {
    int headStarts, boosters;
};

class BuyButtons : public MainPage, public ::testing::WithParamInterface<Stock> {};

// The index moves on only for an item in stock. The booster is therefore looked for at child 1
// with a stock of 1 and 1, but at child 0 with 0 and 2.
TEST_P(BuyButtons, standInTheirStackNamedByTheirItem) {
    Modules::totalHeadStart = GetParam().headStarts;
    Modules::totalScoreBooster = GetParam().boosters;
    page->CreateButtonItemBuys();
    size_t next = 0;
    if (GetParam().headStarts > 0) {
        engine::SceneObject* b = Button(next++);
        EXPECT_EQ(b->name(), "headStart");
        EXPECT_EQ(b->GetComponent<ButtonItemBuy>()->codeItem, "headStart");
        EXPECT_EQ(b->transform().localPosition(), glm::vec3(0, 0, 0));
        EXPECT_EQ(b->FindChild("Number")->GetComponent<engine::Label>()->text,
                  std::to_string(GetParam().headStarts));
    }
    if (GetParam().boosters > 0) {
        engine::SceneObject* b = Button(next++);
        EXPECT_EQ(b->name(), "scoreBooster");
        // Buttons are 120 units apart. The booster stands at 120 above a head start and drops to 0
        // when there is none, so an absent item leaves no gap.
        EXPECT_EQ(b->transform().localPosition().y, GetParam().headStarts > 0 ? 120.0f : 0.0f);
    }
    // By now the index equals the number of items in stock, so this also rules out a spare button.
    // For the stock of 0 and 0 it demands an empty container.
    EXPECT_EQ(page->containButtonBuy->childCount(), next);
    EXPECT_FALSE(Modules::allowUseHoverbike);  // the head start waits for free space
}

// The four stocks cover the booster alone, the head start alone, both together and neither.
INSTANTIATE_TEST_SUITE_P(Stocks, BuyButtons,
                         ::testing::Values(Stock{0, 2}, Stock{3, 0}, Stock{1, 1}, Stock{0, 0}));

TEST_F(MainPage, aBoughtItemIsSpentInThePlayOnlyAndTheLastOneClosesItsButton) {
    Modules::totalHeadStart = 1;
    Modules::gameGuide = "NO";
    page->CreateButtonItemBuys();
    auto* buy = Button(0)->GetComponent<ButtonItemBuy>();
    Modules::statusGame = StatusGame::play;
    buy->ClickButton();  // locked until the hero reports free space above
    EXPECT_EQ(Modules::totalHeadStart, 1);
    Modules::allowUseHoverbike = true;
    // The lock is open now, so the phase by itself has to refuse the click.
    Modules::statusGame = StatusGame::menu;
    buy->ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 1);
    Modules::statusGame = StatusGame::play;
    buy->ClickButton();
    // One item is owned and the click before has spent it. This second click must find nothing
    // left, or the total would drop to -1.
    buy->ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 0);
    // The button is still a child of the container after its last item is spent, which is why its
    // label can be read here.
    EXPECT_EQ(Button(0)->FindChild("Number")->GetComponent<engine::Label>()->text, "0");
}

TEST_F(MainPage, theFirstMenuTickFloatsTheNewHoverboardsAndNoKeys) {
    page->parentSkis = engine::World::CreateObject("ParentSkis");
    page->parentKey = engine::World::CreateObject("ParentKey");
    Modules::totalSkis = 5;
    Modules::totalKey = 0;
    // The floating text carries the gain since the last look: 5 hoverboards give "+5", while a
    // gain of 0 keys adds no child.
    page->EffectAddSkisKeys();
    ASSERT_EQ(page->parentSkis->childCount(), 1u);
    EXPECT_EQ(page->parentSkis->GetChild(0)->GetComponent<engine::Label>()->text, "+5");
    EXPECT_EQ(page->parentKey->childCount(), 0u);
    page->EffectAddSkisKeys();  // nothing new: nothing floats
    EXPECT_EQ(page->parentSkis->childCount(), 1u);
}

TEST_F(MainPage, theMenuHeroIsTheChosenCharacterOrTheFirstWhenItsTemplateIsMissing) {
    // The templates build empty objects, because the test tells the heroes apart by name alone.
    auto character = [](const char* name) {
        return engine::ObjectTemplate(name, [](engine::SceneObject&) {});
    };
    // The order matters: the first entry is the one used when the saved code matches no template.
    Modules::listHeroUse = {character("Hero001"), character("Hero002")};
    // The code is the tail of the template's name, so "002" selects Hero002.
    Modules::codeHeroUse = "002";
    page->CreateCharacters();
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->name(), "Hero002(Clone)");

    Modules::codeHeroUse = "009";  // an old or edited save
    page->CreateCharacters();
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->name(), "Hero001(Clone)");
    // The fallback is written back as well, so the stored code and the hero on show agree again.
    EXPECT_EQ(Modules::codeHeroUse, "001");
}

TEST_F(MainPage, theRivalPanelShowsTheNextRivalOrFallsBackToThePlayersBest) {
    engine::SceneObject* panel = engine::World::CreateObject("PanelHighScoreNow");
    engine::World::CreateObject("Avatar", panel)->AddComponent<engine::Image>();
    auto* name = engine::World::CreateObject("TextHighScore", panel)->AddComponent<engine::Label>();
    // Hidden beforehand, so that the check for an active panel proves the update opened it.
    panel->SetActive(false);
    page->panelHighScoreNow = panel;
    // With no rival to beat, the player's own best of 300 becomes the score to pass.
    Modules::totalScore = 300;
    page->UpdateAvatarEnemy();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(name->text, AllLanguages::playHighScore()[0]);
    EXPECT_EQ(Modules::totalScoreNow, 300);

    // Names and scores are matched by index. Both rivals are above 300, and the one expected is
    // the nearer, at 450 and not at 900.
    Modules::fbNameEnemy = {"first", "<b>zoë</b>"};
    Modules::fbHighScore = {900, 450};
    page->UpdateAvatarEnemy();
    // The capitals include the ë, which takes two bytes in UTF-8, so changing case byte by byte
    // would not give this result.
    EXPECT_EQ(name->text, "<B>ZOË</B>");
    EXPECT_FALSE(name->richText);  // a name from the network is no markup
    EXPECT_EQ(Modules::totalScoreNow, 450);
}

}  // namespace
}  // namespace velmora::game
