// Cost of the game's own save operations: one paired entry (value plus
// scrambled companion, one durable commit), the eight settings in one
// commit, and the whole start-up load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace {

using velmora::game::Modules;
using velmora::game::SaveLoadData;

// Holds a temporary save store open for the length of one benchmark. SaveLoadData and Device are
// static and the folder name depends only on the process id, so two of these must not be alive at
// once. Check ok() before saving or loading.
class BenchStore {
  public:
    BenchStore() {
        velmora::engine::log::SetQuiet(true);
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-state-bench-" + std::to_string(::getpid()));
        // Each BenchStore in this process uses the same path, so leftovers are wiped to start from
        // an empty store.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        velmora::engine::Device::SetDataDir(dir_.string());
        velmora::engine::Device::SetUniqueIdentifier("abc123xyz");
        std::string error;
        ok_ = SaveLoadData::OpenStore((dir_ / "save.sqlite").string(), error);
        error_ = error;
    }
    ~BenchStore() {
        // The store is closed before its folder goes. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        SaveLoadData::CloseStore();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path dir_;
    bool ok_ = false;
    std::string error_;
};

void BM_SaveCoin(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError(store.error().c_str());
    SaveLoadData::khoaBiMat = "abc12";
    for (auto _ : state) {
        // The total changes before each save, so no iteration writes the value already stored.
        ++Modules::totalCoin;
        Modules::SaveCoin();
    }
}
BENCHMARK(BM_SaveCoin)->Unit(benchmark::kMicrosecond);

void BM_SaveSettingValue(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError(store.error().c_str());
    for (auto _ : state) {
        // Flips between 60 and 61, so each save carries a changed setting; any other starting
        // value becomes 60 first.
        Modules::valueSensitivity = Modules::valueSensitivity == 60 ? 61 : 60;
        Modules::SaveSettingValue();
    }
}
BENCHMARK(BM_SaveSettingValue)->Unit(benchmark::kMicrosecond);

void BM_LoadDataSave(benchmark::State& state) {
    BenchStore store;
    if (!store.ok()) return state.SkipWithError(store.error().c_str());
    Modules::LoadDataSave();  // the first launch writes its defaults
    for (auto _ : state) Modules::LoadDataSave();
}
BENCHMARK(BM_LoadDataSave)->Unit(benchmark::kMicrosecond);

// Times the companion computation alone: no BenchStore is opened, so no commit is in the figure.
void BM_ScrambleValue(benchmark::State& state) {
    const std::string value = "001;002;003;004;005;006;007";
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveLoadData::Companion(value, "abc12"));
    }
}
BENCHMARK(BM_ScrambleValue);

}  // namespace
