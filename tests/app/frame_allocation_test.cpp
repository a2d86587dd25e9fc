// Drawn frames of the real game allocate nothing once warm: the menu, the
// menu under a page of interface widgets, and a run with the track
// streaming at play speed, each frame rendered through the off-screen GL
// context, counted with the program's own operator new.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/velmora_app.h"
#include "content/scenes/ui_builder.h"
#include "engine/core/engine_system.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/services/local_video_recorder.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/flow/page_main_game.h"
#include "game/gameplay/enemy_controller.h"
#include "game/services/recorder.h"
#include "game/state/modules.h"
#include "tests/app/allocation_counter.h"
#include "tests/scenario/scenario_support.h"

namespace velmora::testing {
namespace {

using game::Modules;
using game::StatusGame;

constexpr int kWarmFrames = 240;
constexpr int kCountedFrames = 300;

// Rides at the very front of every frame: waits for the menu, does what
// the case asks there, lets the frames warm up, then counts the
// allocations of the next frames from one frame's start to another's.
class FrameProbe : public engine::EngineSystem {
  public:
    // `atMenu` runs once the menu is up, `eachFrame` at every frame after it.
    explicit FrameProbe(std::function<void()> atMenu = {}, std::function<void()> eachFrame = {},
                        int warmFrames = kWarmFrames)
        : atMenu_(std::move(atMenu)), eachFrame_(std::move(eachFrame)), warmFrames_(warmFrames) {}

    void BeginFrame() override {
        if (frame_ < 0) {
            if (engine::Scenes::ActiveName() != "MainGame" ||
                Modules::statusGame != StatusGame::menu)
                return;
            if (atMenu_) atMenu_();
            frame_ = 0;
            scoreAtStart_ = Modules::scorePlayer;
        }
        ++frame_;
        if (frame_ == warmFrames_) AllocationCounter::Start();
        if (eachFrame_) eachFrame_();
        if (frame_ == warmFrames_ + kCountedFrames) {
            AllocationCounter::Stop();
            count_ = AllocationCounter::Count();
            sources_ = AllocationCounter::Sources();
            status_ = Modules::statusGame;
            scoreGained_ = Modules::scorePlayer - scoreAtStart_;
            if (const game::EnemyController* chaser = game::EnemyController::Main())
                chaserSteps_ = chaser->recorded();
            uiDrawCalls_ = engine::Renderer::Stats().uiDrawCalls;
            engine::Device::Quit();
        }
    }

    bool done() const { return frame_ >= warmFrames_ + kCountedFrames; }
    std::size_t count() const { return count_; }
    const std::string& sources() const { return sources_; }
    StatusGame status() const { return status_; }
    float scoreGained() const { return scoreGained_; }
    int chaserSteps() const { return chaserSteps_; }
    uint32_t uiDrawCalls() const { return uiDrawCalls_; }

  private:
    std::function<void()> atMenu_;
    std::function<void()> eachFrame_;
    int warmFrames_;
    int frame_ = -1;
    std::size_t count_ = 0;
    std::string sources_;
    StatusGame status_ = StatusGame::stop;
    float scoreAtStart_ = 0;
    float scoreGained_ = 0;
    int chaserSteps_ = 0;
    uint32_t uiDrawCalls_ = 0;
};

// The scenario fixture's fresh data folder, with a launch that draws.
class FrameAllocations : public Scenario {
  protected:
    // The real game, headless, every frame drawn as a window would draw it.
    void Play(FrameProbe& probe) {
        engine::RenderSystem render;
        app::GameHooks hooks = app::GameWiring();
        hooks.registerScenes = [&, inner = hooks.registerScenes] {
            inner();
            engine::FrameLoop::AddSystem(&probe, engine::FramePhase::measure);
            engine::FrameLoop::AddSystem(&render, engine::FramePhase::render);
        };
        // A screenshot due long after the probe quits puts the driver on the
        // off-screen renderer, which then draws every frame through `render`.
        std::vector<std::string> args{
            "--headless",   "--offline", "--data-dir",   dir_.string(),
            "--device-id",  "frames01",  "--seed",       "7",
            "--quit-after", "120",       "--screenshot", "500:" + (dir_ / "never.png").string()};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunVelmora(args, hooks, out, err), 0) << err.str();
        ASSERT_TRUE(probe.done()) << "the menu never came up";
    }
};

// What the main page will hold: labels in three scripts with a colour tag,
// fills, a button, a slider and a clipped list.
void BuildWidgetPage() {
    using namespace content::ui;
    const glm::vec4 white(1.0f), orange{1, 0.55f, 0, 1}, grey{0.4f, 0.4f, 0.4f, 1};
    engine::BuildScope scope;
    engine::SceneObject* page = Canvas("CanvasWidgets");
    Picture(Element(page, "Band", {0.5f, 1}, {0, -60}, {480, 120}), {0.1f, 0.1f, 0.2f, 0.8f});
    Text(Element(page, "Title", {0.5f, 1}, {0, -40}, {440, 50}),
         "VELMORA <color=#FFCC00>RUN</color>", 40, white, 0);
    Text(Element(page, "TextArabic", {0.5f, 1}, {0, -100}, {440, 40}), "اضغط للعب", 28, white, 6,
         true);
    Text(Element(page, "TextJapanese", {0.5f, 1}, {0, -150}, {440, 40}), "タップしてプレイ", 28,
         white, 7, true);
    engine::Image* bar =
        Picture(Element(page, "Bar", {0.5f, 0.5f}, {0, 100}, {300, 24}), {0.9f, 0.2f, 0.2f, 1});
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
    engine::Image* timer =
        Picture(Element(page, "Timer", {0.5f, 0.5f}, {0, 0}, {100, 100}), {0.2f, 0.4f, 1, 1});
    timer->fillMethod = engine::FillMethod::Radial360;
    engine::SceneObject* button = Element(page, "ButtonPlay", {0.5f, 0}, {0, 120}, {200, 60});
    Picture(button, orange);
    button->AddComponent<engine::Button>();
    Text(Element(button, "Text", {0.5f, 0.5f}, {0, 0}, {180, 50}), "PLAY", 30, white, 0);
    engine::SceneObject* sliderObject = Element(page, "Slider", {0.5f, 0}, {0, 200}, {300, 20});
    Picture(sliderObject, grey);
    engine::SceneObject* fill = FullScreen(sliderObject, "Fill");
    Picture(fill, orange);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->SetValue(0.75f);
    engine::SceneObject* viewport = Element(page, "Viewport", {0, 0.5f}, {110, -150}, {200, 150});
    Picture(viewport, grey);
    viewport->AddComponent<engine::RectMask>();
    engine::SceneObject* list = Element(viewport, "Content", {0.5f, 1}, {0, -200}, {200, 400});
    for (int row = 0; row < 8; ++row) {
        engine::SceneObject* item =
            Element(list, "Item", {0.5f, 1}, {0, -25.0f - 50.0f * float(row)}, {190, 40});
        Picture(item, row % 2 ? glm::vec4(0.15f, 0.3f, 0.95f, 1) : glm::vec4(0.1f, 0.85f, 0.9f, 1));
        Text(Element(item, "Name", {0.5f, 0.5f}, {0, 0}, {180, 36}), "Rival " + std::to_string(row),
             20, white, 0);
    }
    viewport->AddComponent<engine::ScrollRect>()->content =
        list->GetComponent<engine::RectTransform>();
}

TEST_F(FrameAllocations, drawnMenuFramesAllocateNothing) {
    FrameProbe probe;
    Play(probe);
    EXPECT_EQ(probe.status(), StatusGame::menu);
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

TEST_F(FrameAllocations, drawnFramesOfAWidgetPageOnTheMenuAllocateNothing) {
    // The radial timer turns a little every frame, as an item's timer does.
    int ticks = 0;
    FrameProbe probe(BuildWidgetPage, [&] {
        if (engine::SceneObject* timer = engine::World::Find("Timer"))
            if (auto* image = timer->GetComponent<engine::Image>())
                image->fillAmount = float(++ticks % 120) / 120;
    });
    Play(probe);
    EXPECT_EQ(probe.status(), StatusGame::menu);
    EXPECT_GT(probe.uiDrawCalls(), 0u) << "the page was drawn";
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

TEST_F(FrameAllocations, drawnFramesOfARunningTrackAllocateNothing) {
    // Started as a tap starts it, with the runner, the chaser and the track.
    int frames = 0;
    FrameProbe probe(
        {},
        [&] {
            if (++frames != 10) return;  // the page is up
            Modules::gameGuide = "NO";   // the tutorial counts no score
            game::PageMainGame::Current()->ClickPlayGame(false);
        },
        2 * kWarmFrames);  // past the intro and the run's first second of set-up
    Play(probe);
    EXPECT_EQ(probe.status(), StatusGame::play);
    EXPECT_GT(probe.scoreGained(), 0) << "the track ran";
    EXPECT_GT(probe.chaserSteps(), 0) << "the chaser followed the runner";
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

TEST_F(FrameAllocations, recordedFramesAllocateNothing) {
    // Started from the menu's record button once the recorder is ready; each
    // recorded frame is read back into the one picture the launch keeps.
    int frames = 0;
    int accepted = 0;
    FrameProbe probe({}, [&] {
        if (++frames == 10) game::Recorder::Instance->StartRecord();
        if (auto* recorder =
                dynamic_cast<engine::LocalVideoRecorder*>(engine::PlatformServices::recorder))
            accepted = recorder->AcceptedFrames();
    });
    Play(probe);
    EXPECT_GT(accepted, kWarmFrames / 2) << "the frames were not recorded";
    EXPECT_EQ(probe.count(), 0u) << kCountedFrames << " frames\n" << probe.sources();
}

}  // namespace
}  // namespace velmora::testing
