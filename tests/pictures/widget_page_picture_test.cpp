// A page of interface widgets as the game uses them: fills, a picture,
// enabled and disabled buttons, a slider, a clipped scroll list, a text
// field, colour tags, a growing label background and a counting score.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/effects/auto_scale_ui_label.h"
#include "game/effects/effect_up_score.h"
#include "game/flow/button_status.h"
#include "tests/pictures/page_fixture.h"

namespace velmora::pictures {
namespace {

using engine::SceneObject;

bool Close(glm::u8vec4 a, glm::vec4 expected, int tolerance = 16) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(expected[i] * 255.0f + 0.5f)) > tolerance) return false;
    return true;
}
bool IsPage(glm::u8vec4 c) { return Close(c, kPageColor, 6); }

// 64 x 64 in four quadrants: yellow, magenta / cyan, white.
engine::SpritePtr Quadrants() {
    auto texture = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            glm::u8vec4 c =
                y < 32
                    ? (x < 32 ? glm::u8vec4(240, 220, 20, 255) : glm::u8vec4(230, 20, 230, 255))
                    : (x < 32 ? glm::u8vec4(20, 220, 230, 255) : glm::u8vec4(250, 250, 250, 255));
            std::copy(&c[0], &c[0] + 4, &texture->pixels()[size_t(y * 64 + x) * 4]);
        }
    texture->filterLinear = false;
    return engine::Sprite::Whole(texture);
}

class WidgetPage : public PageFixture {
  protected:
    engine::Image* Box(SceneObject* parent, const std::string& name, PixelRect r, glm::vec4 color) {
        return content::ui::Picture(Place(parent, name, r), color);
    }
    engine::Label* Text(SceneObject* object, const std::string& text, float size) {
        auto* label = content::ui::Text(object, text, size, glm::vec4(1.0f), 0, false,
                                        engine::TextAnchor::MiddleLeft);
        label->wrap = false;
        return label;
    }
};

TEST_F(WidgetPage, widgetsDrawWhereAndHowTheyAreSet) {
    const glm::vec4 red{0.9f, 0.1f, 0.1f, 1}, grey{0.4f, 0.4f, 0.4f, 1}, green{0.1f, 0.8f, 0.2f, 1},
        blue{0.15f, 0.3f, 0.95f, 1}, orange{1.0f, 0.55f, 0.0f, 1}, cyan{0.1f, 0.85f, 0.9f, 1};

    Text(Place(nullptr, "Title", {20, 20, 440, 50}), "VELMORA", 40);

    Box(nullptr, "Track", {20, 90, 200, 24}, grey);
    auto* bar = Box(nullptr, "Bar", {20, 90, 200, 24}, red);
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
    auto* column = Box(nullptr, "Column", {250, 80, 30, 100}, green);
    column->fillMethod = engine::FillMethod::Vertical;
    column->fillAmount = 0.3f;
    auto* timer = Box(nullptr, "Timer", {320, 80, 100, 100}, blue);
    timer->fillMethod = engine::FillMethod::Radial360;
    timer->fillAmount = 0.25f;

    Box(nullptr, "Picture", {20, 200, 120, 120}, glm::vec4(1.0f))->sprite = Quadrants();

    game::ButtonStatus* looks[2];
    for (int k = 0; k < 2; ++k) {
        SceneObject* object =
            Place(nullptr, k ? "ButtonKick" : "ButtonPlay", {160 + k * 160, 200, 140, 50});
        auto* background = content::ui::Picture(object, glm::vec4(1.0f));
        object->AddComponent<engine::Button>();
        looks[k] = object->AddComponent<game::ButtonStatus>();
        looks[k]->myBackground = background;
        looks[k]->myText = Text(Place(object, "Text", {40, 5, 90, 40}), k ? "KICK" : "PLAY", 22);
        looks[k]->enableColorBackground = orange;
        looks[k]->disableColorBackground = grey;
    }
    looks[0]->Enable();
    looks[1]->Disable();

    SceneObject* sliderObject = Place(nullptr, "Slider", {160, 280, 300, 20});
    content::ui::Picture(sliderObject, grey);
    SceneObject* fill = content::ui::FullScreen(sliderObject, "Fill");
    content::ui::Picture(fill, orange);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->SetValue(0.75f);

    SceneObject* viewport = Place(nullptr, "Viewport", {20, 360, 200, 150});
    content::ui::Picture(viewport, grey);
    viewport->AddComponent<engine::RectMask>();
    SceneObject* list = Place(viewport, "Content", {0, 0, 200, 400});
    for (int row = 0; row < 8; ++row)
        Box(list, "Item", {5, row * 50 + 5, 190, 40}, row % 2 ? blue : cyan);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = list->GetComponent<engine::RectTransform>();

    SceneObject* fieldObject = Place(nullptr, "InputName", {240, 360, 220, 44});
    content::ui::Picture(fieldObject, glm::vec4(0.2f, 0.2f, 0.3f, 1));
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->textComponent = Text(Place(fieldObject, "Text", {8, 0, 204, 44}), "", 24);
    field->SetText("Player <b>1</b>");

    Text(Place(nullptr, "Tags", {240, 420, 220, 40}),
         "<color=green>GREEN</color> <color=#FF00FF>PINK</color>", 28);

    auto* nameBackground =
        Box(nullptr, "NameBackground", {240, 480, 100, 40}, glm::vec4(0.3f, 0.3f, 0.5f, 1));
    SceneObject* nameObject = Place(nullptr, "Name", {250, 480, 80, 40});
    Text(nameObject, "Rivals: 12", 20);
    nameObject->AddComponent<game::AutoScaleUILabel>()->background =
        nameBackground->rectTransform();

    SceneObject* scoreObject = Place(nullptr, "TextHighScore", {20, 560, 200, 60});
    Text(scoreObject, "0", 40);
    auto* countUp = scoreObject->AddComponent<game::EffectUpScore>();
    countUp->StartEffect(100);

    // Five physics steps: the score is halfway and at the top of its pulse.
    for (int i = 0; i < 5; ++i) engine::FrameLoop::RunFrame(engine::Time::fixedDeltaTime);
    const engine::PixelImage page = RenderPage(0);
    ASSERT_TRUE(SavePicture(page, "widget_page.png"));

    EXPECT_GT(FindInk(page, {20, 20, 440, 50}).count, 300) << "title";
    // Fills: 60 % of the bar from the left, 30 % of the column from the bottom, a quarter clockwise
    // from the top.
    EXPECT_TRUE(Close(page.At(80, 102), red));
    EXPECT_TRUE(Close(page.At(200, 102), grey));
    EXPECT_TRUE(Close(page.At(265, 170), green));
    EXPECT_TRUE(IsPage(page.At(265, 100)));
    EXPECT_TRUE(Close(page.At(395, 105), blue));
    EXPECT_TRUE(IsPage(page.At(345, 105)));
    EXPECT_TRUE(IsPage(page.At(395, 160)));
    // The picture upright: yellow top-left, white bottom-right.
    EXPECT_TRUE(Close(page.At(45, 225), {240 / 255.f, 220 / 255.f, 20 / 255.f, 1}, 20));
    EXPECT_TRUE(Close(page.At(115, 225), {230 / 255.f, 20 / 255.f, 230 / 255.f, 1}, 20));
    EXPECT_TRUE(Close(page.At(115, 295), glm::vec4(250 / 255.f), 20));
    // Enabled button in its colour, the disabled one grey and dimmer.
    EXPECT_TRUE(Close(page.At(170, 210), orange, 20));
    const glm::u8vec4 disabled = page.At(330, 210);
    EXPECT_LT(std::abs(int(disabled.r) - int(disabled.b)), 12);
    EXPECT_LT(disabled.r, page.At(170, 210).r);
    EXPECT_GT(FindInk(page, {200, 205, 90, 40}).count, 50) << "PLAY";
    // Slider filled to three quarters.
    EXPECT_TRUE(Close(page.At(310, 290), orange));
    EXPECT_TRUE(Close(page.At(440, 290), grey));
    // The list is cut at its viewport: rows continue below it in layout only.
    EXPECT_TRUE(Close(page.At(100, 385), cyan));
    EXPECT_TRUE(Close(page.At(100, 435), blue));
    EXPECT_TRUE(IsPage(page.At(100, 540)));
    // The typed name shows as typed, tags and all.
    const InkBox typed = FindInk(page, {240, 360, 220, 44});
    EXPECT_GT(typed.width(), 150) << "Player <b>1</b>";
    // Colour tags: green then pink, no tag text left over.
    int greenInk = 0, pinkInk = 0;
    for (int y = 420; y < 460; ++y)
        for (int x = 240; x < 460; ++x) {
            glm::u8vec4 c = page.At(x, y);
            greenInk += c.g > 90 && c.r < 60 && c.b < 60 && x < 350;
            pinkInk += c.r > 150 && c.b > 150 && c.g < 80 && x > 330;
        }
    EXPECT_GT(greenInk, 40);
    EXPECT_GT(pinkInk, 40);
    // The name's background grew to 100 + 10 x 7 pixels.
    EXPECT_TRUE(Close(page.At(400, 482), {0.3f, 0.3f, 0.5f, 1}));
    EXPECT_TRUE(IsPage(page.At(415, 482)));
    // The count-up label is yellow at the top of its pulse.
    int yellowInk = 0;
    for (int y = 560; y < 620; ++y)
        for (int x = 20; x < 220; ++x) {
            glm::u8vec4 c = page.At(x, y);
            yellowInk += c.r > 180 && c.g > 160 && c.b < 90;
        }
    EXPECT_GT(yellowInk, 80);
}

}  // namespace
}  // namespace velmora::pictures
