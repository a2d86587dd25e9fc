// Child process of the durability test: saves in a loop until it is killed.
// Each round writes "single" on its own, then the batch keys b0..b9 in one
// transaction, all to the round number, and only then reports the round as
// committed on stdout. It resumes from whatever round the store holds.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/key_value_store.h"

using velmora::engine::KeyValueStore;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    auto opened = KeyValueStore::Open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 1;
    }
    KeyValueStore& store = *opened.store;
    for (std::int64_t round = store.GetInt("batchRound") + 1;; ++round) {
        if (!store.SetInt("single", round)) return 1;
        KeyValueStore::Transaction save(store);
        // Appended piecewise: GCC 12 at -O3 misreads "literal" + string (-Wrestrict).
        std::string text = "round-";
        text += std::to_string(round);
        for (int i = 0; i < 10; ++i) {
            std::string key = "b";
            key += std::to_string(i);
            store.SetString(key, text);
        }
        store.SetInt("batchRound", round);
        if (!save.Commit()) return 1;
        const std::string line = std::to_string(round) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
}
