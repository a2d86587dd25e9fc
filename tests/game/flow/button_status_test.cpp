// The enabled and disabled look of a button.
#include "game/flow/button_status.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

// Calls Disable and Enable on a ButtonStatus and checks the button's interactable flag and the
// colours of background, text and icon. The icon takes the text's colour in both states. Text and
// icon are optional, while both tests supply a background and a button.
class ButtonLook : public testing::StateFixture {};

TEST_F(ButtonLook, enableAndDisableSetClickabilityAndColours) {
    auto* object = engine::World::CreateObject("ButtonPause");
    auto* background = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* text = engine::World::CreateObject("Text", object)->AddComponent<engine::Label>();
    auto* icon = engine::World::CreateObject("Icon", object)->AddComponent<engine::Image>();
    auto* status = object->AddComponent<ButtonStatus>();
    status->myBackground = background;
    status->myText = text;
    status->myIcon = icon;
    // Set apart from each other so that a background colour landing on the text, or the reverse,
    // is noticed.
    status->disableColorBackground = {0.2f, 0.2f, 0.2f, 1};
    status->disableColorText = {0.5f, 0.5f, 0.5f, 1};

    status->Disable();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(background->color, status->disableColorBackground);
    EXPECT_EQ(text->color, status->disableColorText);
    EXPECT_EQ(icon->color, status->disableColorText);

    // Runs after Disable, so this checks the way back and not just the starting look. The enabled
    // colours are the component's own defaults.
    status->Enable();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(background->color, status->enableColorBackground);
    EXPECT_EQ(icon->color, status->enableColorText);
}

// myText and myIcon stay null here, and Disable must still reach the button and the background. It
// is called by name through SendMessage, so the name itself is checked as well.
TEST_F(ButtonLook, worksWithoutTextOrIcon) {
    auto* object = engine::World::CreateObject("ButtonKick");
    auto* background = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* status = object->AddComponent<ButtonStatus>();
    status->myBackground = background;
    EXPECT_TRUE(object->SendMessage("Disable"));
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(background->color, status->disableColorBackground);
}

}  // namespace
}  // namespace velmora::game
