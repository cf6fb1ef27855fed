// What the rollback journal costs one small change: adding one asset (record,
// index and control file) and editing one (record and control file) in a
// register of 2,000 assets, each as its own transaction against the same
// change written without one. The difference is mostly the journal's fsyncs.
#include "bench_entity.h"
#include "foundation/prompter.h"
#include "store/asset_protocols.h"
#include "store/entity.h"
#include "store/transaction.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace vardelin {
namespace {

constexpr int kRegister = 2000;

std::unique_ptr<bench::BenchEntity> smallRegister() {
    auto b = std::make_unique<bench::BenchEntity>();
    Asset asset;
    asset.description = "Benchmark asset";
    for (int n = 1; n <= kRegister; ++n) {
        asset.assetCode = "A" + std::to_string(n);
        if (!b->entity->PutRecord(n, asset)) std::abort();
    }
    b->indexRecords(kRegister);
    return b;
}

void addOne(Entity& entity, int n, bool journaled) {
    SilentPrompter silent;
    Asset asset;
    asset.description = "Added";
    // Codes in a scattered order, as a user adds them; ascending codes one at
    // a time would deepen the tree until the every-50 rebuild.
    asset.assetCode = "N" + std::to_string((n * 7919L) % 1000003L);
    Status added;
    if (!journaled) {
        added = addAsset(entity, asset, silent);
    } else {
        WriteScope scope(entity);
        added = scope.finish(addAsset(entity, asset, silent));
    }
    if (!added) {
        std::cerr << added.message << "\n";
        std::abort();
    }
}

void editOne(Entity& entity, int n, bool journaled) {
    Asset asset;
    const int recordNo = 1 + n % kRegister;
    if (!entity.GetRecord(recordNo, asset)) std::abort();
    asset.description = "Edited " + std::to_string(n);
    auto write = [&] {
        if (Status s = entity.PutRecord(recordNo, asset); !s) return s;
        return entity.PutControl();
    };
    if (!journaled) {
        if (!write()) std::abort();
        return;
    }
    WriteScope scope(entity);
    if (!scope.finish(write())) std::abort();
}

void BM_AddOneAsset(benchmark::State& state) {
    auto b = smallRegister();
    int n = 0;
    for (auto _ : state) addOne(*b->entity, ++n, state.range(0) != 0);
}
BENCHMARK(BM_AddOneAsset)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("journaled")
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_EditOneAsset(benchmark::State& state) {
    auto b = smallRegister();
    int n = 0;
    for (auto _ : state) editOne(*b->entity, ++n, state.range(0) != 0);
}
BENCHMARK(BM_EditOneAsset)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("journaled")
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vardelin
