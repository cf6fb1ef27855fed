// The asset index at the size limit of a register (32,767 records): adding
// through the add protocol, a full rebuild, and a full walk in key order.
#include "bench_entity.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "store/asset_protocols.h"
#include "store/entity.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace vardelin {
namespace {

constexpr int kFullRegister = 32767;

using bench::BenchEntity;

// Distinct codes of one to eight characters in a random order.
std::vector<std::string> randomCodes(int count, unsigned seed) {
    std::vector<std::string> codes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) codes[static_cast<std::size_t>(i)] = "A" + std::to_string(i);
    std::shuffle(codes.begin(), codes.end(), std::mt19937(seed));
    return codes;
}

// Records written directly, index rebuilt once.
std::unique_ptr<BenchEntity> fullRegister() {
    auto b = std::make_unique<BenchEntity>();
    std::vector<std::string> codes = randomCodes(kFullRegister, 1);
    std::sort(codes.begin(), codes.end()); // as an import in code order would leave them
    Asset asset;
    asset.description = "Benchmark asset";
    for (int n = 1; n <= kFullRegister; ++n) {
        asset.assetCode = codes[static_cast<std::size_t>(n - 1)];
        if (!b->entity->PutRecord(n, asset)) std::abort();
    }
    b->indexRecords(kFullRegister);
    return b;
}

void BM_AddProtocolRandomOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> codes = randomCodes(count, 2);
    SilentPrompter silent;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchEntity>();
        state.ResumeTiming();
        Asset asset;
        asset.description = "Benchmark asset";
        for (const std::string& code : codes) {
            asset.assetCode = code;
            if (!addAsset(*b->entity, asset, silent)) std::abort();
        }
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddProtocolRandomOrder)
    ->Arg(kFullRegister)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The asset window rebuilds after every 50 additions, so codes typed in
// ascending order never make the tree deep.
void BM_AddProtocolAscendingWithRebuilds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SilentPrompter silent;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchEntity>();
        state.ResumeTiming();
        Asset asset;
        for (int i = 0; i < count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "%07d", i);
            asset.assetCode = code;
            if (!addAsset(*b->entity, asset, silent)) std::abort();
            if ((i + 1) % 50 == 0 && !rebuildIndex(*b->entity, silent, i).ok()) std::abort();
        }
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddProtocolAscendingWithRebuilds)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The command line's add-asset: the same codes as one batch, written and then
// indexed by a single rebuild. On two busy shared cores, 8,000 codes took
// 120 s (12.8 s of CPU) added one by one with a rebuild every 50, and 0.28 s
// (0.09 s of CPU) as one batch.
void BM_AddBatchAscending(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Asset> batch(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "%07d", i);
        batch[static_cast<std::size_t>(i)].assetCode = code;
    }
    SilentPrompter silent;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BenchEntity>();
        state.ResumeTiming();
        if (!addAssets(*b->entity, batch, silent).ok()) std::abort();
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddBatchAscending)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RebuildFullRegister(benchmark::State& state) {
    auto b = fullRegister();
    SilentPrompter silent;
    std::uint32_t seed = 11;
    for (auto _ : state)
        if (!rebuildIndex(*b->entity, silent, seed++).ok()) std::abort();
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}
BENCHMARK(BM_RebuildFullRegister)->Unit(benchmark::kMillisecond);

void BM_WalkFullRegister(benchmark::State& state) {
    auto b = fullRegister();
    KeyIndex index(b->entity->indexFile(), b->settings.keyCodes);
    if (!index.getTreeControl()) std::abort();
    for (auto _ : state) {
        IndexWalk walk = index.listIndex(std::string(1, '\0'));
        std::string key;
        int recordNo = 0, listed = 0;
        while (walk.next(key, recordNo)) ++listed;
        if (listed != kFullRegister) std::abort();
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}
BENCHMARK(BM_WalkFullRegister)->Unit(benchmark::kMillisecond);

void BM_SearchFullRegister(benchmark::State& state) {
    auto b = fullRegister();
    KeyIndex index(b->entity->indexFile(), b->settings.keyCodes);
    if (!index.getTreeControl()) std::abort();
    const std::vector<std::string> codes = randomCodes(kFullRegister, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        const Result<KeySearch> searched = index.keySearch(codes[i]);
        if (!searched || *searched != KeySearch::Found) std::abort();
        i = (i + 1) % codes.size();
    }
}
BENCHMARK(BM_SearchFullRegister);

} // namespace
} // namespace vardelin
