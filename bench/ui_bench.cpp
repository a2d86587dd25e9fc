// Cost of an interface frame with 200 labels and 50 images, laid out like
// leaderboard rows (picture, name, score): building the canvas's draw list,
// and drawing it off-screen through the GL backend. Counters: draw commands
// and draw calls per frame. Baseline: the same frame with one row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/language_fonts.h"

namespace {

using namespace velmora::engine;

std::vector<FontPtr> LatinFonts() {
    std::vector<FontPtr> fonts;
    for (const auto& face : velmora::game::LanguageFonts::FontA(0))
        if (auto font = Font::Load(std::string(face.file), face.faceIndex)) fonts.push_back(font);
    return fonts;
}

RectTransform* Element(SceneObject* parent, glm::vec2 position, glm::vec2 size) {
    auto* rt = parent->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// `rows` rows of one picture and four labels (index, name, score, coins).
Canvas* BuildBoard(int rows) {
    World::Reset();
    FrameLoop::Reset();
    Canvas::SetScreenSize({480, 800});
    SceneObject* root = World::CreateObject("Board");
    auto* canvas = root->AddComponent<Canvas>();
    const auto fonts = LatinFonts();
    auto avatar =
        Sprite::Whole(std::make_shared<Texture>(32, 32, std::vector<uint8_t>(32 * 32 * 4, 200)));
    for (int r = 0; r < rows; ++r) {
        const float y = 380.0f - float(r % 50) * 15.0f;
        SceneObject* picture = World::CreateObject("Avatar", root);
        Element(picture, {-200, y}, {14, 14});
        picture->AddComponent<Image>()->sprite = avatar;
        const char* parts[4] = {"Index", "Name", "Score", "Coins"};
        for (int k = 0; k < 4; ++k) {
            SceneObject* text = World::CreateObject(parts[k], root);
            Element(text, {-150.0f + float(k) * 100.0f, y}, {95, 15});
            auto* label = text->AddComponent<Label>();
            label->fonts = fonts;
            label->fontSize = 12;
            label->text = k == 1 ? "Player " + std::to_string(r * 7 + 3)
                                 : std::to_string((r + 1) * (k * 1234 + 17));
        }
    }
    canvas->Rebuild();  // warms the text layout cache and the glyph atlas
    return canvas;
}

void BM_UiBuildDrawList(benchmark::State& state) {
    Canvas* canvas = BuildBoard(int(state.range(0)));
    for (auto _ : state) {
        canvas->Rebuild();
        benchmark::DoNotOptimize(canvas->drawList().vertices.data());
    }
    state.counters["commands"] = double(canvas->drawList().commands.size());
    state.counters["vertices"] = double(canvas->drawList().vertices.size());
    World::Reset();
}
BENCHMARK(BM_UiBuildDrawList)->Arg(1)->Arg(50)->ArgName("rows")->Unit(benchmark::kMicrosecond);

void BM_UiRenderFrame(benchmark::State& state) {
    if (!Renderer::InitOffscreen(480, 800)) {
        state.SkipWithError(Renderer::LastError().c_str());
        return;
    }
    Canvas* canvas = BuildBoard(int(state.range(0)));
    for (auto _ : state) {
        canvas->Rebuild();
        Renderer::SubmitUi(canvas->drawList());
        Renderer::RenderFrame();
        // Reading one pixel waits for the GPU, so the time is the whole frame.
        benchmark::DoNotOptimize(Renderer::ReadPixels(nullptr, {0, 0, 1, 1}));
    }
    state.counters["draw_calls"] = Renderer::Stats().drawCalls;
    state.counters["ui_draw_calls"] = Renderer::Stats().uiDrawCalls;
    World::Reset();
    Renderer::InitNull();
    // The shared atlas outlives the renderer's release queue at exit: forget
    // its GPU copy now that the GL renderer is shut down.
    GlyphAtlas::Shared().texture()->gpuHandle = 0;
    GlyphAtlas::Shared().texture()->gpuVersion = 0;
}
BENCHMARK(BM_UiRenderFrame)->Arg(1)->Arg(50)->ArgName("rows")->Unit(benchmark::kMillisecond);

}  // namespace
