// The cost of one store write as the game makes it (committed and synced before the call returns), on a
// file in the temporary folder, and of one read.
#include "engine/platform/Store.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

/// A store file of its own in the temporary folder, removed afterwards.
class TemporaryStore {
public:
    TemporaryStore() {
        char pattern[] = "/tmp/store-bench-XXXXXX";
        mFolder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        eng::Store::Instance().Open(mFolder + "/store.db");
    }
    ~TemporaryStore() {
        eng::Store::Instance().Close();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

private:
    std::string mFolder;
};

void StoreWriteInt(benchmark::State& state) {
    TemporaryStore store;
    int value = 0;
    for (auto _ : state) {
        eng::Store::Instance().SetInt("TotalCoins", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}

void StoreReadInt(benchmark::State& state) {
    TemporaryStore store;
    eng::Store::Instance().SetInt("TotalCoins", 10000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Store::Instance().GetInt("TotalCoins"));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(StoreWriteInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreReadInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
