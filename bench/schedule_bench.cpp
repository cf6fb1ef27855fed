// The depreciation schedule over a register at its size limit (32,767
// assets): the whole report with its reconciliation summary read through the
// page buffer, the sort index for cost centre by classification, and the
// time to the first 60 lines, which must not grow with the register.
#include "bench_register.h"

#include <benchmark/benchmark.h>

namespace vardelin {
namespace {

using namespace bench;

void BM_FullScheduleWithSummary(benchmark::State& state) {
    BenchRegister& reg = fullRegister();
    reg.options.reportSortOption = kSortNone;
    long lines = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lines = reg.readSchedule());
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}
BENCHMARK(BM_FullScheduleWithSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortIndexCostCentreByClass(benchmark::State& state) {
    BenchRegister& reg = registerOf(state.range(0));
    reg.options.reportSortOption = kSortCostCentreClass;
    for (auto _ : state) {
        if (Status s = reg.buildSortIndex(); !s) {
            state.SkipWithError(s.message.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortIndexCostCentreByClass)
    ->Arg(kMidRegister)
    ->Arg(kFullRegister)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SortedScheduleWithSummary(benchmark::State& state) {
    BenchRegister& reg = registerOf(state.range(0));
    reg.options.reportSortOption = kSortCostCentreClass;
    if (Status s = reg.buildSortIndex(); !s) {
        state.SkipWithError(s.message.c_str());
        return;
    }
    long lines = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lines = reg.readSchedule());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SortedScheduleWithSummary)
    ->Arg(kMidRegister)
    ->Arg(kFullRegister)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The first screen: the same on a small register and a full one.
void BM_FirstSixtyLines(benchmark::State& state) {
    static BenchRegister small(200);
    BenchRegister& reg = state.range(0) == kFullRegister ? fullRegister() : small;
    reg.options.reportSortOption = kSortNone;
    reg.options.reportSortOption = kSortNone;
    for (auto _ : state)
        if (reg.readSchedule(60) != 60) std::abort();
}
BENCHMARK(BM_FirstSixtyLines)->Arg(200)->Arg(kFullRegister)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vardelin
