// The expandable shop row through physics steps: it grows to its tall
// height in timeRun steps, closes the row open before it, holds the list's
// scrolling still while it opens, and a release shrinks it back.
#include "game/progression/button_down_item.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

class ExpandableRow : public testing::StateFixture {
  protected:
    // A row: the row element (with its layout height), "AllElements", and
    // the "ButDown" handle under it.
    ButtonDownItem* Row(const char* name) {
        engine::SceneObject* row = engine::World::CreateObject(name, list_);
        row->AddComponent<engine::RectTransform>();
        row->AddComponent<engine::LayoutElement>()->preferredHeight = 80;
        engine::SceneObject* all = engine::World::CreateObject("AllElements", row);
        auto* handle = engine::World::CreateObject("ButDown", all)->AddComponent<ButtonDownItem>();
        handle->listItems = list_;
        handle->myScrollrect = view_;
        handle->objParent = list_;
        return handle;
    }
    static float Height(ButtonDownItem* row) {
        return row->gameObject()
            .parent()
            ->parent()
            ->GetComponent<engine::LayoutElement>()
            ->preferredHeight;
    }

    void SetUp() override {
        StateFixture::SetUp();
        engine::SceneObject* viewObject = engine::World::CreateObject("View");
        viewObject->AddComponent<engine::RectTransform>();
        view_ = viewObject->AddComponent<engine::ScrollRect>();
        list_ = engine::World::CreateObject("List", viewObject);
        list_->AddComponent<engine::RectTransform>();
    }

    engine::ScrollRect* view_ = nullptr;
    engine::SceneObject* list_ = nullptr;
};

TEST_F(ExpandableRow, opensInItsStepsClosesTheOtherRowAndHoldsTheScrollingMeanwhile) {
    ButtonDownItem* first = Row("hoverboard");
    ButtonDownItem* second = Row("headStart");
    RunFrames(1, kStep);
    first->ButtonClick();
    EXPECT_EQ(view_->elasticity, 0);
    EXPECT_FALSE(view_->inertia);
    RunFrames(5, kStep);
    EXPECT_FLOAT_EQ(Height(first), 120);  // 8 a step
    first->ButtonClick();                 // ignored while it runs
    RunFrames(6, kStep);
    EXPECT_TRUE(first->statusOpen);
    EXPECT_FLOAT_EQ(Height(first), 160);
    EXPECT_FLOAT_EQ(view_->elasticity, 0.1f);
    EXPECT_TRUE(view_->inertia);

    second->ButtonDown(400);
    RunFrames(11, kStep);
    EXPECT_TRUE(second->statusOpen);
    EXPECT_FALSE(first->statusOpen);
    EXPECT_FLOAT_EQ(Height(first), 80);
    EXPECT_FLOAT_EQ(Height(second), 160);
    // Releasing the handle shrinks the row again.
    second->ButtonUp();
    RunFrames(11, kStep);
    EXPECT_FALSE(second->statusOpen);
    EXPECT_FLOAT_EQ(Height(second), 80);
}

TEST_F(ExpandableRow, aRowOpenedLowOnTheScreenPushesTheListUpAsItGrows) {
    ButtonDownItem* row = Row("scoreBooster");
    row->pointWorld = 200;
    RunFrames(1, kStep);
    row->ButtonDown(150);
    RunFrames(11, kStep);
    EXPECT_FLOAT_EQ(list_->transform().localPosition().y, 80);
    row->ButtonUp();
    RunFrames(11, kStep);
    row->ButtonDown(300);  // above the line: the list stays
    RunFrames(11, kStep);
    EXPECT_FLOAT_EQ(list_->transform().localPosition().y, 80);
}

}  // namespace
}  // namespace velmora::game
