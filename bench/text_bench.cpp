// Text layout of a 200-character Arabic and a 200-character Japanese line,
// wrapped in a label's width: cold (shaping, bidi and glyph lookup every
// time) and through the layout cache, as a label redrawn each frame gets it.
// Baseline: a 200-character English line. Then a score that changes every
// frame, laid out through the cache (a new layout per value) and into
// storage the caller keeps, as a label does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "game/localization/language_fonts.h"

namespace {

using namespace velmora::engine;

constexpr int kEnglish = 0, kArabic = 6, kJapanese = 7;

// The sample repeated until it is exactly 200 characters long.
std::string TwoHundredCharacters(const std::u32string& sample) {
    std::u32string text;
    while (text.size() < 200) text += sample;
    text.resize(200);
    return EncodeUtf8(text);
}

std::string TextOf(int language) {
    switch (language) {
        case kArabic:
            return TwoHundredCharacters(U"اجمع العملات واقفز فوق القطارات واهرب من المطارد! ");
        case kJapanese:
            return TwoHundredCharacters(U"コインを集めて、電車を飛び越え、追っ手から逃げよう！");
        default:
            return TwoHundredCharacters(
                U"Collect coins, jump over trains and run from the chaser! ");
    }
}

TextStyle StyleOf(int language) {
    TextStyle style;
    for (const auto& face : velmora::game::LanguageFonts::FontB(language))
        if (auto font = Font::Load(std::string(face.file), face.faceIndex))
            style.fonts.push_back(font);
    style.pixelSize = 20;
    style.maxWidth = 440;
    return style;
}

void BM_TextLayoutCold(benchmark::State& state) {
    const int language = int(state.range(0));
    const std::string text = TextOf(language);
    const TextStyle style = StyleOf(language);
    TextLayouter::LayoutUncached(text, style);  // glyphs rasterized once, as after the first frame
    for (auto _ : state) benchmark::DoNotOptimize(TextLayouter::LayoutUncached(text, style));
    state.counters["lines"] = TextLayouter::LayoutUncached(text, style)->lines;
}
BENCHMARK(BM_TextLayoutCold)
    ->Arg(kEnglish)
    ->Arg(kArabic)
    ->Arg(kJapanese)
    ->ArgName("language")
    ->Unit(benchmark::kMicrosecond);

void BM_TextLayoutCached(benchmark::State& state) {
    const int language = int(state.range(0));
    const std::string text = TextOf(language);
    const TextStyle style = StyleOf(language);
    TextLayouter::Layout(text, style);
    for (auto _ : state) benchmark::DoNotOptimize(TextLayouter::Layout(text, style));
}
BENCHMARK(BM_TextLayoutCached)
    ->Arg(kEnglish)
    ->Arg(kArabic)
    ->Arg(kJapanese)
    ->ArgName("language")
    ->Unit(benchmark::kMicrosecond);

// A run's score: a new value every frame, never seen before.
void BM_TextLayoutChangingNumberCached(benchmark::State& state) {
    const TextStyle style = StyleOf(kEnglish);
    int score = 100000;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayouter::Layout(std::to_string(++score), style));
}
BENCHMARK(BM_TextLayoutChangingNumberCached)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutChangingNumberKept(benchmark::State& state) {
    const TextStyle style = StyleOf(kEnglish);
    TextLayout layout;
    char digits[16];
    int score = 100000;
    TextLayouter::ForThisThread().LayOut("0123456789", style, layout);  // glyphs rasterized once
    for (auto _ : state) {
        const int length = std::snprintf(digits, sizeof digits, "%d", ++score);
        TextLayouter::ForThisThread().LayOut(std::string_view(digits, size_t(length)), style,
                                             layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_TextLayoutChangingNumberKept)->Unit(benchmark::kMicrosecond);

}  // namespace
