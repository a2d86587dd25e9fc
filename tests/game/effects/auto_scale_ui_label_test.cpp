// The name label's background that grows with the text.
#include "game/effects/auto_scale_ui_label.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

class LabelBackground : public testing::StateFixture {};

TEST_F(LabelBackground, growsPerCharacter) {
    auto* background = World::CreateObject("Background")->AddComponent<engine::RectTransform>();
    background->sizeDelta = {120, 50};
    auto* object = World::CreateObject("Name");
    object->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
    auto* label = object->AddComponent<engine::Label>();
    auto* scale = object->AddComponent<AutoScaleUILabel>();
    scale->background = background;
    RunFrames(1);
    EXPECT_EQ(scale->deltaWidth, 20);
    EXPECT_EQ(background->size(), glm::vec2(100, 50));

    label->text = "Player_12345";
    RunFrames(1);
    EXPECT_EQ(background->size(), glm::vec2(184, 50));
    EXPECT_EQ(label->rectTransform()->size(), glm::vec2(164, 40));

    label->text = "Игрок";  // five characters, ten bytes
    RunFrames(1);
    EXPECT_EQ(background->size().x, 135);
}

TEST_F(LabelBackground, measuresOnlyWhatChangedYetPutsBackAnOutsideResize) {
    auto* background = World::CreateObject("Background")->AddComponent<engine::RectTransform>();
    background->sizeDelta = {120, 50};
    auto* object = World::CreateObject("Name");
    object->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
    auto* label = object->AddComponent<engine::Label>();
    label->text = "abc";
    auto* scale = object->AddComponent<AutoScaleUILabel>();
    scale->background = background;
    RunFrames(2);
    EXPECT_EQ(background->size(), glm::vec2(121, 50));

    // Something else sizes either rectangle: the next frame lays them out again.
    background->SetSize({300, 60});
    label->rectTransform()->SetSize({10, 30});
    RunFrames(1);
    EXPECT_EQ(background->size(), glm::vec2(121, 60));
    EXPECT_EQ(label->rectTransform()->size(), glm::vec2(101, 30));

    // New widths and a text of the same length are both seen.
    scale->widthPerUnit = 10;
    RunFrames(1);
    EXPECT_EQ(background->size().x, 130);
    label->text = "xyz\xff";  // a malformed byte counts as one character
    RunFrames(1);
    EXPECT_EQ(background->size().x, 140);
}

}  // namespace
}  // namespace velmora::game
