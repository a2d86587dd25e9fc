// Cost of a drawn run frame of the real game: the game scene's track, the
// main page's HUD with its buy buttons and the tutorial panel, one frame of
// the loop and its rendering off-screen through the GL backend.
// Counters: draw calls (all, and of the interface), triangles. The second
// case adds the timer panels of two running power-ups.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "content/scenes/register_scenes.h"
#include "engine/core/engine_reset.h"
#include "engine/core/frame_loop.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/flow/page_main_game.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace {

using namespace velmora;

void Frame() {
    static std::vector<engine::Canvas*> canvases;  // kept, so a frame allocates nothing
    engine::FrameLoop::RunFrame(1.0f / 60);
    engine::Canvas::Active(canvases);
    for (engine::Canvas* c : canvases)
        engine::Renderer::SubmitUi(c->drawList(), nullptr, c->sortingOrder);
}

bool RunUntil(bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
}

void DrawnRunFrame(benchmark::State& state) {
    engine::log::SetQuiet(true);
    engine::ResetEngineCore(3);
    engine::Device::Reset();
    const auto dir = std::filesystem::temp_directory_path() / "velmora-flow-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Device::SetDataDir(dir.string());
    game::SaveLoadData::CloseStore();
    game::Modules::ResetAllFields();
    if (!engine::Renderer::InitOffscreen(480, 800)) {
        state.SkipWithError(engine::Renderer::LastError().c_str());
        return;
    }
    engine::Canvas::SetScreenSize({480, 800});
    engine::Input::Install();
    engine::UiSystem::Install();
    for (const char* layer : {"KVT-Hero", "KVT-Barrier", "KVT-Terrain", "KVT-Night"})
        engine::Layers::Register(layer);
    content::RegisterScenes();
    engine::Scenes::Load(content::kLoadingSceneName);
    const bool menu = RunUntil(
        [] {
            game::PageMainGame* page = game::PageMainGame::Current();
            return page && page->containUIMenu && page->containUIMenu->activeInHierarchy();
        },
        60 * 20);
    if (menu) {
        game::Modules::totalScoreBooster = 2;
        game::PageMainGame::Current()->ClickPlayGame(true);
    }
    if (!menu ||
        !RunUntil([] { return game::Modules::statusGame == game::StatusGame::play; }, 60 * 10)) {
        state.SkipWithError("the run did not start");
        return;
    }
    if (state.range(0) > 0) {
        const auto& pictures = game::Modules::listIconItem;
        for (auto item : {game::TypeItems::magnet, game::TypeItems::sneaker})
            game::Modules::SetPanelShowItem(
                item,
                pictures.size() > 2 ? pictures[item == game::TypeItems::magnet ? 2 : 1] : nullptr);
    }
    for (int i = 0; i < 30; ++i) Frame();  // the buy buttons open
    for (auto _ : state) {
        Frame();
        engine::Renderer::RenderFrame();
        // Reading one pixel waits for the GPU, so the time is the whole frame.
        benchmark::DoNotOptimize(engine::Renderer::ReadPixels(nullptr, {0, 0, 1, 1}));
    }
    state.counters["draw_calls"] = engine::Renderer::Stats().drawCalls;
    state.counters["ui_draw_calls"] = engine::Renderer::Stats().uiDrawCalls;
    state.counters["triangles"] = engine::Renderer::Stats().triangles;
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::Scenes::Reset();
    engine::UiSystem::Uninstall();
    game::SaveLoadData::CloseStore();
    game::Modules::ResetAllFields();
    engine::Renderer::InitNull();
    std::filesystem::remove_all(dir);
}
BENCHMARK(DrawnRunFrame)->ArgName("powerUpPanels")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
