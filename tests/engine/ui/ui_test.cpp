/*
 * Drives the UI through the real frame loop: the tests build scene objects under one Canvas, push
 * events into Input, run frames at 60 a second and read back component state or the canvas draw
 * list. The Ui fixture does the set-up and holds the helpers the tests share. Canvas units are
 * centred with y up, while pointer and vertex positions are screen pixels with y down; at the
 * fixture's 480 by 800 screen one unit is one pixel. The draw list is filled during a frame, so a
 * frame must run between a change and a look at it.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine {
namespace {

// Reads the touch area the way the game does: inside a frame update.
struct TouchReader : Component {
    // Read in Update without a null check, so it must be set before the first frame runs.
    TouchArea* area = nullptr;
    int presses = 0, releases = 0, heldFrames = 0;
    void Update() override {
        // Adding the flags counts the frames in which each was set, so a press flag left up for
        // two frames would show as 2.
        presses += area->pressed();
        releases += area->released();
        heldFrames += area->held();
    }
};

class Ui : public testing::EngineResetTest {
  protected:
    void SetUp() override {
        EngineResetTest::SetUp();
        Input::Reset();
        Input::Install();
        UiSystem::Install();
        // The screen size is static and one test changes it, so it is set again for each test,
        // before the canvas is created.
        Canvas::SetScreenSize({480, 800});
        canvasObject = World::CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The base tear-down runs first, so whatever it destroys still finds the UI system
        // installed.
        EngineResetTest::TearDown();
        UiSystem::Uninstall();
        Input::Reset();
    }
    // An element under `parent` centred at (x, y) canvas units (0, 0 = screen centre).
    SceneObject* Element(const char* name, glm::vec2 at, glm::vec2 size,
                         SceneObject* parent = nullptr) {
        SceneObject* o = World::CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        // sizeDelta is the size itself only while the two anchors coincide. With stretched anchors
        // it is added to the span between them, as the Bar of the first test shows.
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(at);
        return o;
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60);
    }
    // Both events are queued before a frame runs, so the UI must catch a press that begins and
    // ends within one frame. The extra frames let the flags and clicks come through.
    static void Tap(glm::vec2 screen) {
        Input::Push({InputEventType::PointerDown, screen, {}});
        Input::Push({InputEventType::PointerUp, screen, {}});
        Frames(3);
    }
    // Sends one move per frame, so the drag has a speed the scroll view can measure. From y 500 to
    // 300 in 4 steps the moves land on 450, 400, 350 and 300; the release follows in a frame of
    // its own.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        Input::Push({InputEventType::PointerDown, from, {}});
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::Push({InputEventType::PointerMove, from + (to - from) * (float(i) / steps), {}});
            Frames(1);
        }
        Input::Push({InputEventType::PointerUp, to, {}});
        Frames(1);
    }
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(Ui, CanvasScalesTheReferenceScreenToTheRealOne) {
    Canvas::SetScreenSize({960, 1600});
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scale(), 2.0f);
    EXPECT_EQ(canvas->size(), glm::vec2(480, 800));
    SceneObject* bar = Element("Bar", {0, 0}, {0, 40});
    auto* rt = bar->GetComponent<RectTransform>();
    // Anchored along the whole top edge, the bar is 480 + 0 units wide, and the pivot at its top
    // middle hangs it down from that edge.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->SetAnchoredPosition({0, 0});
    EXPECT_EQ(rt->size(), glm::vec2(480, 40));
    bar->AddComponent<Image>();
    Frames(1);
    // A top bar 40 units high covers the top 80 pixels of the real screen.
    const auto& v = canvas->drawList().vertices;
    // A plain image is one quad with its vertices in the order bottom-left, bottom-right,
    // top-right, top-left. Other tests measure widths and heights through these indexes.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].position.y, 80, 1e-3);  // bottom-left
    EXPECT_NEAR(v[2].position.y, 0, 1e-3);   // top-right
    EXPECT_NEAR(v[2].position.x, 960, 1e-3);
}

TEST_F(Ui, APressGoesToTheTopmostElementOnly) {
    // Fills the screen and comes first under the canvas, so the button created after it lies on
    // top.
    SceneObject* area = Element("TouchArea", {0, 0}, {480, 800});
    auto* touch = area->AddComponent<TouchArea>();
    // The centre is at 400 + 300 = 700 on screen, so the button covers y 660 to 740.
    SceneObject* play = Element("ButtonPlay", {0, -300}, {200, 80});
    play->AddComponent<Image>();
    int clicks = 0;
    play->AddComponent<Button>()->onClick.push_back([&] { ++clicks; });
    auto* reader = World::CreateObject("Reader")->AddComponent<TouchReader>();
    reader->area = touch;
    // Elements have to be drawn once before a pointer can hit them.
    Frames(1);
    Tap({240, 700});  // on the button (screen y grows downwards)
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reader->presses + reader->heldFrames, 0);
    Tap({240, 200});  // elsewhere
    EXPECT_EQ(reader->presses, 1);
    EXPECT_EQ(reader->releases, 1);
    EXPECT_EQ(clicks, 1);
    // A disabled button still blocks what is under it, but does not click.
    play->GetComponent<Button>()->interactable = false;
    Tap({240, 700});
    EXPECT_EQ(clicks, 1);
    // Releasing away from the button is not a click.
    play->GetComponent<Button>()->interactable = true;
    Input::Push({InputEventType::PointerDown, {240, 700}, {}});
    Frames(1);
    Input::Push({InputEventType::PointerUp, {20, 20}, {}});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, ImagesFillHorizontallyVerticallyAndRadially) {
    auto* img = Element("Timer", {0, 0}, {100, 100})->AddComponent<Image>();
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    Frames(1);
    auto& v = canvas->drawList().vertices;
    ASSERT_EQ(v.size(), 4u);
    // The fill trims the quad itself: a quarter of 100 units leaves 25 pixels.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 25, 1e-3);
    img->fillMethod = FillMethod::Vertical;
    img->fillFromEnd = true;
    Frames(1);
    EXPECT_NEAR(
        canvas->drawList().vertices[0].position.y - canvas->drawList().vertices[3].position.y, 25,
        1e-3);
    img->fillMethod = FillMethod::Radial360;
    img->fillFromEnd = false;
    img->fillAmount = 0.5f;
    Frames(1);
    // Half a turn clockwise from the top: every point lies on the right half.
    for (auto& p : canvas->drawList().vertices) EXPECT_GE(p.position.x, 240 - 1e-3);
    img->fillAmount = 0;
    Frames(1);
    // An empty fill emits no vertices at all, not a quad of zero size.
    EXPECT_TRUE(canvas->drawList().vertices.empty());
}

TEST_F(Ui, LabelsDrawGlyphsAndManyElementsBatchIntoFewCommands) {
    // These fonts are shared by labels that name none of their own, so a test that sets them
    // clears them at its end.
    Label::DefaultFonts() = {Font::Load("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0)};
    for (int i = 0; i < 50; ++i) {
        auto* l = Element("Label", {0, float(i)}, {200, 30})->AddComponent<Label>();
        l->text = "Score " + std::to_string(i);
        l->color = {1, 1, 0, 1};
    }
    Frames(1);
    const auto& list = canvas->drawList();
    // "Score" and one digit make six glyphs of four vertices each, 1200 over 50 labels. Two-digit
    // numbers only add to that.
    EXPECT_GE(list.vertices.size(), 50u * 6 * 4);  // spaces draw nothing
    ASSERT_EQ(list.commands.size(), 1u);           // one atlas, one clip: one draw
    EXPECT_TRUE(list.commands[0].alphaOnlyTexture);
    // The texture holds only alpha, so the label's colour has to travel in the vertices.
    EXPECT_EQ(list.vertices[0].color, glm::u8vec4(255, 255, 0, 255));
    Label::DefaultFonts().clear();
}

TEST_F(Ui, LabelsLayOutAgainWhenTextSizeAlignmentOrWidthChange) {
    // A label keeps its last layout between frames; every input of the
    // layout must still show at once.
    Label::DefaultFonts() = {Font::Load("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0)};
    SceneObject* object = Element("Label", {0, 0}, {200, 40});
    auto* label = object->AddComponent<Label>();
    label->text = "II";
    label->alignment = TextAnchor::MiddleLeft;
    // Left and right span everything drawn, while height is that of the first glyph's quad only.
    struct Drawn {
        size_t vertices;
        float left, right, height;
    };
    auto draw = [&] {
        Frames(1);
        // The bounds start at opposite extremes so that the first vertex replaces both. With
        // nothing drawn they stay there and the height stays 0.
        Drawn d{canvas->drawList().vertices.size(), 1e9f, -1e9f, 0};
        for (const auto& v : canvas->drawList().vertices) {
            d.left = std::min(d.left, v.position.x);
            d.right = std::max(d.right, v.position.x);
        }
        if (d.vertices >= 4)
            d.height = canvas->drawList().vertices[0].position.y -
                       canvas->drawList().vertices[3].position.y;
        return d;
    };
    const Drawn first = draw();
    EXPECT_EQ(draw().vertices, first.vertices) << "unchanged, drawn the same";
    label->text = "IIII";
    const Drawn longer = draw();
    // Repeating one letter makes the count exact: two glyphs become four.
    EXPECT_EQ(longer.vertices, first.vertices * 2);
    label->fontSize *= 2;
    const Drawn larger = draw();
    EXPECT_GT(larger.height, longer.height * 1.5f);
    label->alignment = TextAnchor::MiddleRight;
    const Drawn right = draw();
    EXPECT_GT(right.left, larger.left + 50);
    label->wrap = true;
    label->alignment = TextAnchor::MiddleCenter;
    const Drawn centred = draw();
    // Wrapping makes the rect's width an input of the layout. The rect grows evenly about its
    // centre, so the text's middle must not move, as it could with a layout kept from the old
    // width.
    object->GetComponent<RectTransform>()->sizeDelta = {400, 40};
    const Drawn wider = draw();
    EXPECT_NEAR((wider.left + wider.right) / 2, (centred.left + centred.right) / 2, 1.0f)
        << "still centred on the same point";
    label->text.clear();
    EXPECT_EQ(draw().vertices, 0u);
    Label::DefaultFonts().clear();
}

TEST_F(Ui, ScrollViewsFollowDragsSpringBackAndGlide) {
    SceneObject* view = Element("Scroll", {0, 0}, {300, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* contentObj = Element("Content", {0, 0}, {300, 1200}, view);
    auto* content = contentObj->GetComponent<RectTransform>();
    // With anchors and pivot at the top left, y 0 shows the top of the content and a growing y
    // moves it up. The end is at 1200 - 400 = 800.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    Drag({240, 500}, {240, 300}, 4);  // finger up: the list moves up, later rows come in
    float afterDrag = scroll->contentPosition().y;
    // The finger travels 200 pixels; the lower bound leaves room for some of that not to scroll.
    EXPECT_GT(afterDrag, 150);
    Frames(30);
    EXPECT_GT(scroll->contentPosition().y, afterDrag);  // inertia carries on
    Frames(200);
    EXPECT_LE(scroll->contentPosition().y, 800 + 1e-3);  // never settles past the end
    // The glide must end in a velocity of exactly zero, not just a small one.
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
    // Pulled past the top, it springs back.
    scroll->SetNormalizedPosition({0, 1});
    Drag({240, 300}, {240, 500}, 4);
    // A negative y means the content is pulled below its top edge, which a drag may do until it is
    // let go.
    EXPECT_LT(scroll->contentPosition().y, 0);
    Frames(60);
    EXPECT_NEAR(scroll->contentPosition().y, 0, 1e-3);
}

TEST_F(Ui, SlidersAndTextFieldsTakeInput) {
    SceneObject* s = Element("Sensitivity", {0, 0}, {200, 40});
    s->AddComponent<Image>();
    auto* slider = s->AddComponent<Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    // Lies outside the slider's range, so a callback that never ran cannot pass for a value.
    float heard = -1;
    slider->onValueChanged.push_back([&](float v) { heard = v; });
    Frames(1);
    // Ends at (290 - 140) / 200 = 0.75 of the width, which is 75 out of 100.
    Drag({150, 400}, {290, 400}, 3);  // the slider spans x 140..340 on screen
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(heard, 75);

    SceneObject* f = Element("Name", {0, 200}, {200, 40});
    f->AddComponent<Image>();
    auto* field = f->AddComponent<InputField>();
    field->characterLimit = 5;
    Frames(1);  // drawn once before it can be tapped
    Tap({240, 200});
    ASSERT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: T, i, the three-byte letter, n and g make five, and
    // XYZ is cut off. The escapes end before n and g because those are not hex digits.
    Input::Push({InputEventType::Text, {}, "Ti\xE1\xBA\xBFn\x01gXYZ"});
    Frames(1);
    EXPECT_EQ(field->text(), "Ti\xE1\xBA\xBFng");  // control character dropped, limit 5
    Input::Push({InputEventType::Backspace, {}, {}});
    std::string ended;
    field->onEndEdit.push_back([&](const std::string& t) { ended = t; });
    // Events are handled in the order pushed, so the text reported at the end already lacks the g
    // removed by Backspace.
    Input::Push({InputEventType::Submit, {}, {}});
    Frames(2);
    EXPECT_EQ(ended, "Ti\xE1\xBA\xBFn");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(Ui, LayoutGroupsStackChildrenAndFitTheirContent) {
    SceneObject* list = Element("Content", {0, 0}, {300, 10});
    auto* group = list->AddComponent<LayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 20, 20};
    group->fitContent = true;
    group->childControlWidth = true;
    for (int i = 0; i < 3; ++i) Element("Row", {0, 0}, {50, 60}, list);
    Frames(1);
    // The fitted height of 240 replaces the 10 the list was created with: three rows, two gaps
    // between them and the padding at top and bottom.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->size().y, 20 + 3 * 60 + 2 * 10 + 20);
    auto* second = list->GetChild(1)->GetComponent<RectTransform>();
    // 300 less 5 of padding on each side; the group overrides the row's own width of 50.
    EXPECT_FLOAT_EQ(second->size().x, 290);
    // Rows go down from the top: the second row's centre is below the first's.
    EXPECT_LT(second->anchoredPosition().y,
              list->GetChild(0)->GetComponent<RectTransform>()->anchoredPosition().y);
    // Counts down from the top edge to the row's centre: top padding, first row, gap and half of
    // the second row give 120, negative because y points up.
    EXPECT_FLOAT_EQ(second->anchoredPosition().y, -(20 + 60 + 10 + 30));
}

TEST_F(Ui, PanelClipsFadeGroupsAndFillPictures) {
    SceneObject* panel = Element("Panel", {0, 0}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* bar = Element("Bar", {0, 0}, {100, 20}, panel)->AddComponent<Image>();
    auto clip = std::make_shared<AnimationClip>("Open");
    // An empty path means the object that holds the Animation, and "Bar" below means its child of
    // that name. Asking again for the same property adds to the same curve.
    clip->Property("", "alpha").curve.AddKey(0, 0);
    clip->Property("", "alpha").curve.AddKey(1, 1);
    clip->Property("Bar", "fillAmount").curve.AddKey(0, 0);
    clip->Property("Bar", "fillAmount").curve.AddKey(1, 1);
    auto* animation = panel->AddComponent<Animation>();
    animation->AddClip(clip);
    ASSERT_TRUE(animation->Play("Open"));
    Frames(30);  // half a second
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.05f);
    // The faded group fades what it draws.
    ASSERT_FALSE(canvas->drawList().vertices.empty());
    // Half of 255 is about 128. The slack allows for the clip being a few frames off the middle.
    EXPECT_NEAR(canvas->drawList().vertices[0].color.a, 128, 16);
}

}  // namespace
}  // namespace velmora::engine
