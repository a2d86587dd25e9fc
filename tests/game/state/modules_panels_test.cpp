// Floating score labels and the slots of the power-up timer panels.
#include <gtest/gtest.h>

#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/state/item_timer_panel.h"
#include "game/state/modules.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Records the calls by name a label or an animator would answer.
class Recorder : public engine::Component {
  public:
    // Holds one entry per call in the order of arrival, written as method, colon, argument, for
    // example SetText:3.
    std::vector<std::string> calls;
    // Answers true to every name and does not ask the base class, so whatever the panel code sends
    // is recorded and counts as handled.
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override {
        calls.push_back(std::string(method) + ":" + engine::ArgString(arg));
        return true;
    }
};

// Builds a panel whose root records the animator's triggers and whose children record their own
// calls, so a test can look at each receiver separately.
engine::ObjectTemplate PanelTemplate(const char* name) {
    return engine::ObjectTemplate(name, [](SceneObject& root) {
        root.AddComponent<Recorder>();
        for (const char* child : {"Icon", "RunTime", "Number"})
            World::CreateObject(child, &root)->AddComponent<Recorder>();
    });
}

class Panels : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        container = World::CreateObject("ContainMesItems");
        Modules::containMesItems = container;
        // The two templates differ in name only, which lets a test tell from a clone's name which
        // column's template it came from.
        Modules::panelShowEatItemsLeft = PanelTemplate("PanelLeft");
        Modules::panelShowEatItemsRight = PanelTemplate("PanelRight");
    }
    int SlotOf(SceneObject* panel) { return panel->GetComponent<ItemTimerPanel>()->slotPanel; }
    SceneObject* container = nullptr;
};

TEST_F(Panels, slotsFillBothColumnsWhenNoButtonIsReserved) {
    // With neither head starts nor score boosters owned, both columns are open and the slots fill
    // as 0, 1, 2. Even slots lie on the left and odd ones on the right.
    Modules::totalHeadStart = 0;
    Modules::totalScoreBooster = 0;
    SceneObject* a = Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    SceneObject* b = Modules::SetPanelShowItem(TypeItems::sneaker, nullptr);
    SceneObject* c = Modules::SetPanelShowItem(TypeItems::xpoint, nullptr);
    EXPECT_EQ(SlotOf(a), 0);
    EXPECT_EQ(SlotOf(b), 1);
    EXPECT_EQ(SlotOf(c), 2);
    EXPECT_EQ(a->name(), "PanelLeft(Clone)");
    EXPECT_EQ(b->name(), "PanelRight(Clone)");
    // The column sets x, -490 on the left and 250 on the right, and each full row adds 60 to y.
    // Slot 2 is the left place of the second row, so it lies at (-490, 60).
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(-490, 0, 0));
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(250, 0, 0));
    EXPECT_EQ(c->transform().localPosition(), glm::vec3(-490, 60, 0));
    EXPECT_EQ(a->parent(), container);
    EXPECT_EQ(a->GetComponent<ItemTimerPanel>()->timeUseItem, Pair(5, 10));
}

TEST_F(Panels, ownedHeadStartsKeepPanelsInTheRightColumn) {
    // One kind of owned item is enough to close the left column, so the even slots are skipped and
    // the panels get 1 and 3. Slot 3 is in the second row, hence y is 60.
    Modules::totalHeadStart = 3;
    SceneObject* a = Modules::SetPanelShowItem(TypeItems::magnet, nullptr);
    SceneObject* b = Modules::SetPanelShowItem(TypeItems::hoverboard, nullptr);
    EXPECT_EQ(SlotOf(a), 1);
    EXPECT_EQ(SlotOf(b), 3);
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(250, 60, 0));
    // The freed slot 1 is taken again before a new row.
    World::Destroy(a);
    // Gives the destruction a frame to take effect before the next panel looks for a free slot.
    RunFrames(1);
    EXPECT_EQ(SlotOf(Modules::SetPanelShowItem(TypeItems::jetpack, nullptr)), 1);
}

TEST_F(Panels, aRunningPowerUpRefreshesItsPanel) {
    Modules::totalHeadStart = 0;
    Modules::totalSkis = 4;
    SceneObject* board = Modules::SetPanelShowItem(TypeItems::hoverboard, nullptr);
    auto* number = board->FindChild("Number")->GetComponent<Recorder>();
    // The number is one less than totalSkis, 3 for the 4 set above.
    EXPECT_EQ(number->calls, std::vector<std::string>{"SetText:3"});
    auto* animator = board->GetComponent<Recorder>();
    // Drops the calls from the first opening, so the comparison below sees only those of the
    // refresh.
    animator->calls.clear();
    // Raised between the two requests, so the time pair checked at the end is the one the second
    // request gives to the panel already on show.
    Modules::levelUpgradeSkis = 1;
    EXPECT_EQ(Modules::SetPanelShowItem(TypeItems::hoverboard, nullptr), board);
    EXPECT_EQ(container->childCount(), 1u);
    // Both triggers are cleared before TriOpen is set. The order matters, since a reset after the
    // set would take the new trigger away again, and a leftover TriClose could close the refreshed
    // panel.
    EXPECT_EQ(animator->calls,
              (std::vector<std::string>{"ResetTrigger:TriOpen", "ResetTrigger:TriClose",
                                        "SetTrigger:TriOpen"}));
    EXPECT_EQ(board->GetComponent<ItemTimerPanel>()->timeUseItem, Pair(13, 15));
}

TEST_F(Panels, withoutAContainerNothingIsShown) {
    Modules::containMesItems = nullptr;
    EXPECT_EQ(Modules::SetPanelShowItem(TypeItems::magnet, nullptr), nullptr);
}

TEST_F(Panels, floatingScoreLabelShowsThePointsAndGoesAway) {
    Modules::panelEffectAddPoint = engine::ObjectTemplate("EffectAddPoint", [](SceneObject& root) {
        World::CreateObject("TextXPoint", &root)->AddComponent<Recorder>();
    });
    SceneObject* parent = World::CreateObject("ContainEffectAddPoint");
    // The parent is moved off the origin so that local and world positions differ; the label must
    // end up at (10, 20, 0) relative to its parent.
    parent->transform().SetLocalPosition({100, 0, 0});
    // A Ref tests false once its object is destroyed, which the last check needs; a plain pointer
    // would be left dangling.
    engine::Ref<SceneObject> label =
        Modules::ShowPanelEffectAddPoint(50, {10, 20, 0}, parent, 0.3f);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), parent);
    EXPECT_EQ(label->transform().localPosition(), glm::vec3(10, 20, 0));
    EXPECT_EQ(label->FindChild("TextXPoint")->GetComponent<Recorder>()->calls,
              std::vector<std::string>{"SetText:+50"});
    // The label lives for 0.3 seconds, so it is still there after 0.2 and gone after 0.4.
    RunSeconds(0.2f);
    EXPECT_TRUE(label);
    RunSeconds(0.2f);
    EXPECT_FALSE(label);
}

TEST_F(Panels, aPanelShowsThePictureOfItsPowerUp) {
    Modules::panelShowEatItemsLeft = engine::ObjectTemplate("Panel", [](SceneObject& root) {
        // Uses a real Image in place of the call recorder, because the test reads the sprite that
        // was set.
        World::CreateObject("Icon", &root)->AddComponent<engine::Image>();
    });
    // Both columns share the template, since the second panel goes to the right column and needs
    // the same Icon child.
    Modules::panelShowEatItemsRight = Modules::panelShowEatItemsLeft;
    Modules::totalHeadStart = 0;
    const Picture magnet = engine::Sprite::Whole(std::make_shared<engine::Texture>(4, 4));
    SceneObject* panel = Modules::SetPanelShowItem(TypeItems::magnet, magnet);
    EXPECT_EQ(panel->FindChild("Icon")->GetComponent<engine::Image>()->sprite, magnet);
    // No picture leaves the authored one.
    SceneObject* other = Modules::SetPanelShowItem(TypeItems::sneaker, nullptr);
    EXPECT_EQ(other->FindChild("Icon")->GetComponent<engine::Image>()->sprite, nullptr);
}

}  // namespace
}  // namespace velmora::game
