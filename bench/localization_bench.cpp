// Cost of the text table: the one-off parse at first use, the content check,
// and the per-label reads that happen every time a page opens.
#include <benchmark/benchmark.h>

#include "game/localization/all_languages.h"
#include "game/localization/embedded_texts.h"
#include "game/localization/text_table_check.h"

namespace {

using velmora::game::AllLanguages;
using velmora::game::TextTable;

void BM_TextTableParse(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto table = TextTable::Parse(velmora::game::EmbeddedTextsJson(), error);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_TextTableParse)->Unit(benchmark::kMillisecond);

void BM_TextTableCheck(benchmark::State& state) {
    std::string error;
    const auto table = TextTable::Parse(velmora::game::EmbeddedTextsJson(), error);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::game::CheckTextTable(*table));
}
BENCHMARK(BM_TextTableCheck)->Unit(benchmark::kMillisecond);

// Baseline for the two reads below: indexing a list already in hand.
void BM_TextReadHeldList(benchmark::State& state) {
    const auto& texts = AllLanguages::menuTapToPlay();
    int language = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(texts[language].size());
        language = (language + 1) % AllLanguages::kLanguageCount;
    }
}
BENCHMARK(BM_TextReadHeldList);

void BM_TextReadByAccessor(benchmark::State& state) {
    int language = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AllLanguages::menuTapToPlay()[language].size());
        language = (language + 1) % AllLanguages::kLanguageCount;
    }
}
BENCHMARK(BM_TextReadByAccessor);

void BM_TextReadByName(benchmark::State& state) {
    int language = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((*AllLanguages::Find("menuTapToPlay"))[language].size());
        language = (language + 1) % AllLanguages::kLanguageCount;
    }
}
BENCHMARK(BM_TextReadByName);

}  // namespace
