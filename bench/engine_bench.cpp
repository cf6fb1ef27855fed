// The depreciation engine: single calls of each method, and a sweep over a
// full register (32,767 assets) read from its record file, both books.
#include "bench_entity.h"
#include "engine/depreciation.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "store/entity.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace vardelin {
namespace {

constexpr int kFullRegister = 32767;

Control yearControl() {
    Control control = newEntityControl();
    control.commencementDate = "01/07/1980";
    control.yearStartDate = control.currentPeriodStart = "01/07/2023";
    control.yearEndDate = control.currentPeriodEnd = "30/06/2024";
    control.roundingFlag = YesNo::Yes;
    return control;
}

Asset benchAsset(int method, const std::string& depDate) {
    Asset asset;
    asset.assetCode = "A1";
    asset.acquisitionDate = asset.taxDepreciationDate = asset.bookDepreciationDate = depDate;
    asset.taxCost = asset.bookCost = 12345.67;
    asset.taxRate = asset.bookRate = 15;
    asset.taxMethod = asset.bookMethod = methodFromNumber(method);
    return asset;
}

// Calls alternate between two assets so that nothing one call leaves behind
// can be reused by the next: every call does its full work.
void runCalls(benchmark::State& state, Asset first, Asset second) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const Control control = yearControl();
    DepreciationEngine engine(dates);
    engine.periodStartDate = control.currentPeriodStart;
    engine.periodEndDate = control.currentPeriodEnd;
    Asset* assets[2] = {&first, &second};
    std::size_t i = 0;
    for (auto _ : state) {
        engine.calculateDepreciation(Book::Tax, kModeNormal, *assets[i ^= 1], control);
        benchmark::DoNotOptimize(engine.result.closingWdv);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PrimeCostCall(benchmark::State& state) {
    runCalls(state, benchAsset(1, "15/09/2015"), benchAsset(1, "16/09/2015"));
}
BENCHMARK(BM_PrimeCostCall);

// Forty years of diminishing value before the current year.
void BM_DiminishingValue40YearsCall(benchmark::State& state) {
    runCalls(state, benchAsset(2, "01/07/1983"), benchAsset(2, "02/07/1983"));
}
BENCHMARK(BM_DiminishingValue40YearsCall);

// A full register in a fresh temporary folder: mixed methods, dates from
// 1985 on, some sold; records written directly, index rebuilt once.
class BenchRegister : public bench::BenchEntity {
public:
    BenchRegister() : BenchEntity("E1", yearControl()) {
        for (int n = 1; n <= kFullRegister; ++n) {
            const int year = 1985 + n % 39;
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) +
                                     "/" + std::to_string(year);
            Asset asset = benchAsset(1 + n % 4, date);
            asset.assetCode = "A" + std::to_string(n);
            asset.bookMethod = methodFromNumber(1 + (n + 1) % 4);
            asset.taxCost = asset.bookCost = 100 + n * 3.17;
            if (n % 7 == 0) {
                asset.saleFlag = SaleFlag::Sold;
                asset.saleDate = "15/03/2024";
                asset.salePrice = 500;
            }
            if (!entity->PutRecord(n, asset)) std::abort();
        }
        indexRecords(kFullRegister);
    }
};

void BM_SweepFullRegisterBothBooks(benchmark::State& state) {
    BenchRegister reg;
    const Entity& entity = *reg.entity;
    DepreciationEngine engine(reg.settings.dates);
    engine.periodStartDate = entity.control.currentPeriodStart;
    engine.periodEndDate = entity.control.currentPeriodEnd;
    for (auto _ : state) {
        double total = 0;
        Asset asset;
        for (int n = 1; n <= entity.control.recordCount; ++n) {
            if (!entity.GetRecord(n, asset)) std::abort();
            for (Book book : {Book::Tax, Book::BookValue}) {
                engine.calculateDepreciation(book, kModeNormal, asset, entity.control);
                total += engine.result.periodDepreciation;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}
BENCHMARK(BM_SweepFullRegisterBothBooks)->Unit(benchmark::kMillisecond);

// The same sweep's record reads alone, to tell the engine's share.
void BM_ReadFullRegister(benchmark::State& state) {
    BenchRegister reg;
    const Entity& entity = *reg.entity;
    for (auto _ : state) {
        Asset asset;
        for (int n = 1; n <= entity.control.recordCount; ++n)
            if (!entity.GetRecord(n, asset)) std::abort();
        benchmark::DoNotOptimize(asset);
    }
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}
BENCHMARK(BM_ReadFullRegister)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vardelin
