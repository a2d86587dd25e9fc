// The character page through real frames, over small catalogue templates:
// the price button's three states and its one-second refusal, the lists
// built one entry per physics step, and the board ridden by the preview.
#include "game/progression/page_construct_hero.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/hero_controller.h"
#include "game/progression/change_image_click.h"
#include "game/progression/model_thumbnail.h"
#include "game/progression/rotate_z_models.h"
#include "game/progression/skis_controller.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Builds a catalogue character with the fields the page reads. The lambda copies id and cost
// because it runs later, when the template is instantiated and the arguments are gone.
engine::ObjectTemplate Hero(const std::string& id, float cost) {
    return engine::ObjectTemplate("Hero" + id, [id, cost](engine::SceneObject& root) {
        // The preview hangs the focused board under this object, which the boards panel test looks
        // up by name.
        engine::World::CreateObject("BoardMount", &root);
        auto* hero = root.AddComponent<HeroController>();
        hero->idHero = id;
        hero->codeBody = "N" + id;
        hero->costHero = cost;
    });
}

engine::ObjectTemplate Board(const std::string& id, float cost) {
    return engine::ObjectTemplate("Skis" + id, [id, cost](engine::SceneObject& root) {
        auto* skis = root.AddComponent<SkisController>();
        skis->idSkis = id;
        skis->costSkis = cost;
    });
}

// One template serves both lists. An entry needs ChangeImageClick for its code and front image,
// and a child with ModelThumbnail to hold the small turning model.
engine::ObjectTemplate Entry() {
    return engine::ObjectTemplate("Entry", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Image>();
        root.AddComponent<ChangeImageClick>();
        engine::SceneObject* picture = engine::World::CreateObject("Thumbnail", &root);
        picture->AddComponent<engine::Image>();
        picture->AddComponent<ModelThumbnail>();
        engine::World::CreateObject("Sale", &root)->AddComponent<engine::Image>();
    });
}

class CharacterPage : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        // The catalogues are filled before the page is created and started, since lists, prices
        // and previews are all built from them. Only 001 is free.
        Modules::listHeroUse = {Hero("001", 0), Hero("002", 500), Hero("003", 900)};
        Modules::listSkisUse = {Board("001", 0), Board("002", 700)};
        root_ = engine::World::CreateObject("ContainHeroConstruct");
        Modules::containHeroConstruct = root_;
        page_ = engine::World::CreateObject("MainCamera", root_)->AddComponent<PageConstructHero>();
        page_->textCoin = Label("Coins");
        page_->textValueHero = Label("PriceHero");
        page_->textValueSkis = Label("PriceSkis");
        page_->textNoteHero = Label("NoteHero");
        page_->textNoteSkis = Label("NoteSkis");
        page_->panelBuyHero = engine::World::CreateObject("PanelBuyHero", root_);
        page_->panelBuySkis = engine::World::CreateObject("PanelBuySkis", root_);
        page_->contentHero = Content("ContentHero", page_->panelBuyHero.Get());
        page_->contentSkis = Content("ContentSkis", page_->panelBuySkis.Get());
        page_->itemTempHero = page_->itemTempSkis = Entry();
        // The content's x position for each entry by index: focusing the third character scrolls
        // to -200. The arrays therefore have as many values as the catalogues have entries.
        page_->valueScrollHero = {0, -100, -200};
        page_->valueScrollSkis = {0, -100};
    }

    // Creates a text field under the page's root, so the page's fields can be filled in one line
    // each.
    engine::Label* Label(const char* name) {
        return engine::World::CreateObject(name, root_)->AddComponent<engine::Label>();
    }
    static engine::SceneObject* Content(const char* name, engine::SceneObject* panel) {
        engine::SceneObject* content = engine::World::CreateObject(name, panel);
        // The scroll position is written to this RectTransform and read back from it by the list
        // test.
        content->AddComponent<engine::RectTransform>();
        return content;
    }
    std::string Price() const { return page_->textValueHero->text; }

    engine::SceneObject* root_ = nullptr;
    PageConstructHero* page_ = nullptr;
};

TEST_F(CharacterPage, thePriceButtonReadsPriceUnlockedOrSelectedAndBuysWithTheCataloguePrice) {
    Modules::listHeroUnlock = {"001", "003"};
    Modules::codeHeroUse = "003";
    // CallStart opens the page on the character in use, so codeHeroUse and the owned list have to
    // be set before it.
    page_->CallStart();
    EXPECT_EQ(Price(), "SELECTED");
    page_->ButtonHeroClick("001");
    EXPECT_EQ(Price(), "UNLOCKED");
    page_->ButtonHeroClick("002");
    EXPECT_EQ(Price(), "500");
    // The label's text is no price source: an edited label buys nothing cheaper.
    page_->textValueHero->text = "1";
    // One coin below the catalogue price of 500, but far above the 1 now on the label. A purchase
    // that parsed the text would succeed here.
    Modules::totalCoin = 499;
    page_->ButtonCoinHeroClick();
    EXPECT_EQ(Price(), "NOT ENOUGH");
    EXPECT_EQ(page_->textValueHero->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Modules::totalCoin, 499);
    EXPECT_EQ(Modules::codeHeroUse, "003");

    // A press while the refusal shows is ignored, even with the coins now there.
    Modules::totalCoin = 500;
    // The refusal lasts one second. At 0.9 seconds the press is still ignored; 0.2 more brings the
    // total to 1.1 and the button back.
    RunSeconds(0.9f);
    page_->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 500);
    RunSeconds(0.2f);
    // The text restored is the catalogue's 500 and not the edited 1 that was there before the
    // refusal.
    EXPECT_EQ(Price(), "500");
    EXPECT_EQ(page_->textValueHero->color, glm::vec4(1));

    // Set to menu so that the over below is known to come from this purchase.
    Modules::statusGame = StatusGame::menu;
    page_->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Price(), "SELECTED");
    EXPECT_EQ(page_->textCoin->text, "0");
    EXPECT_EQ(Modules::codeHeroUse, "002");
    // A bought character goes to the end of the owned list; the list is not sorted.
    EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "003", "002"}));
    EXPECT_EQ(Modules::statusGame, StatusGame::over);

    // Selecting an owned character costs nothing.
    page_->ButtonHeroClick("001");
    // The balance is 0 here, so any charge for an owned character would end in a refusal.
    page_->ButtonCoinHeroClick();
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Price(), "SELECTED");
}

TEST_F(CharacterPage, aListIsBuiltOneEntryPerStepThenScrollsToTheFocusedEntry) {
    Modules::codeHeroUse = "003";
    page_->CallStart();
    engine::SceneObject* content = page_->contentHero.Get();
    // Each frame is exactly one physics step, so two frames give two entries and the third is
    // still missing.
    RunFrames(2, kStep);
    EXPECT_EQ(content->childCount(), 2u);
    EXPECT_EQ(content->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0);
    RunFrames(1, kStep);
    ASSERT_EQ(content->childCount(), 3u);
    EXPECT_EQ(content->GetChild(2)->name(), "Hero003");
    EXPECT_EQ(content->GetChild(2)->GetComponent<ChangeImageClick>()->codeObject, "003");
    EXPECT_EQ(content->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0);
    RunFrames(1, kStep);  // N entries, then one more step
    // The scroll waits for a step after the last entry: three entries plus one step make four. The
    // focused character has index 2, and valueScrollHero[2] is -200.
    EXPECT_EQ(content->GetComponent<engine::RectTransform>()->anchoredPosition().x, -200);
    EXPECT_EQ(page_->indexChooseHero, 2);
    // Reopening the tab rebuilds the list from nothing.
    page_->ButtonBuyHeroClick(false);
    // Four steps again for the full rebuild. A count of 3 and not 6 shows that the old entries
    // were removed first.
    RunFrames(4, kStep);
    EXPECT_EQ(content->childCount(), 3u);
}

TEST_F(CharacterPage, theBoardsPanelShowsThePreviewedCharacterRidingTheFocusedBoard) {
    page_->CallStart();
    // A click changes the preview alone; codeHeroUse stays as it was. The boards panel must keep
    // this preview and not fall back to the character in use.
    page_->ButtonHeroClick("003");  // previewed, not owned
    page_->ButtonBuySkisClick(false);
    page_->ButtonSkisClick("002");
    engine::SceneObject* preview = page_->heroChooseShow.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetComponent<HeroController>()->idHero, "003");
    engine::SceneObject* mount = preview->FindDescendant("BoardMount");
    // The mounted board is found as plain Skis, not under its template's name Skis002, so its
    // idSkis tells which board it is.
    ASSERT_NE(mount->FindChild("Skis"), nullptr);
    EXPECT_EQ(mount->FindChild("Skis")->GetComponent<SkisController>()->idSkis, "002");
    EXPECT_EQ(page_->textValueSkis->text, "700");
    // Only the focused board's thumbnail turns.
    RunFrames(3, kStep);
    engine::SceneObject* entries = page_->contentSkis.Get();
    ASSERT_EQ(entries->childCount(), 2u);
    // Tells whether the model in entry i's thumbnail is rotating. It needs the list built, hence
    // the three steps for two boards before it is called.
    auto turning = [&](size_t i) {
        auto* thumbnail = entries->GetChild(i)->GetComponentInChildren<ModelThumbnail>(true);
        return thumbnail->model()->GetComponent<RotateZModels>()->startStatus;
    };
    EXPECT_FALSE(turning(0));
    EXPECT_TRUE(turning(1));
    // The front image is closed before the focus moves to board 001 and opened after it. Opening
    // must take the new focus into account, so entry 0 starts turning and entry 1 stops.
    entries->GetChild(0)->GetComponent<ChangeImageClick>()->CloseImageFront();
    page_->ButtonSkisClick("001");
    entries->GetChild(0)->GetComponent<ChangeImageClick>()->OpenImageFront();
    EXPECT_TRUE(turning(0));
    EXPECT_FALSE(turning(1));
    EXPECT_EQ(page_->textValueSkis->text, "SELECTED");  // the board in use
}

}  // namespace
}  // namespace velmora::game
