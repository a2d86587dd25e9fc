// Cost of one durable save: the player's data must survive a crash at any
// moment, so every save pays for a committed, synced transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/key_value_store.h"

namespace {

using velmora::engine::KeyValueStore;

std::string FreshStorePath(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velmora-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
    return path.string();
}

void RemoveStoreDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
}

// One SetString outside a transaction: its own durable commit.
void BM_SaveOneString(benchmark::State& state) {
    const std::string path = FreshStorePath("one.db");
    auto opened = KeyValueStore::Open(path);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::int64_t coins = 0;
    for (auto _ : state) {
        if (!opened.store->SetString("SaveCoin", std::to_string(++coins))) {
            state.SkipWithError(opened.store->LastError().c_str());
            break;
        }
    }
    opened.store.reset();
    RemoveStoreDir(path);
}
BENCHMARK(BM_SaveOneString)->Unit(benchmark::kMicrosecond);

// A game save writes a value and its companion together: one transaction.
void BM_SavePairedEntry(benchmark::State& state) {
    const std::string path = FreshStorePath("pair.db");
    auto opened = KeyValueStore::Open(path);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::int64_t coins = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++coins);
        KeyValueStore::Transaction save(*opened.store);
        opened.store->SetString("SaveCoin", value);
        opened.store->SetString("SaveCoinmh", value);
        if (!save.Commit()) {
            state.SkipWithError(opened.store->LastError().c_str());
            break;
        }
    }
    opened.store.reset();
    RemoveStoreDir(path);
}
BENCHMARK(BM_SavePairedEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
