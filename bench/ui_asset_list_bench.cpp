// The asset-code drop-down on a register at its size limit: how long the box
// takes to load and open its list, to show a fresh page of the list while
// scrolling, and to find the row for a typed code.
#include "bench_register.h"
#include "ui/assets/asset_code_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace vardelin;
using namespace vardelin::bench;

namespace {

BenchRegister& fullRegister() {
    static BenchRegister reg(kFullRegister);
    return reg;
}

// Loading the rows and opening the list, as the window does on its first use.
void BM_LoadAndOpenList(benchmark::State& state) {
    BenchRegister& reg = fullRegister();
    for (auto _ : state) {
        ui::AssetCodeBox box;
        if (!box.reload(*reg.entity)) std::abort();
        box.show();
        box.showPopup();
        benchmark::DoNotOptimize(box.view()->viewport()->grab());
        QApplication::processEvents();
        box.hidePopup();
    }
    state.counters["rows"] = kFullRegister;
}

// One page down the open list, each page read from the records for the
// first time (the list is reloaded when the bottom is reached).
void BM_ScrollOnePage(benchmark::State& state) {
    BenchRegister& reg = fullRegister();
    ui::AssetCodeBox box;
    if (!box.reload(*reg.entity)) std::abort();
    box.show();
    box.showPopup();
    QScrollBar* bar = box.view()->verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            if (!box.reload(*reg.entity)) std::abort();
            bar->setValue(0);
            state.ResumeTiming();
        }
        bar->setValue(bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(box.view()->viewport()->grab());
    }
}

// The row for a typed code, on a freshly loaded list (nothing read yet).
void BM_FindTypedCode(benchmark::State& state) {
    BenchRegister& reg = fullRegister();
    ui::AssetCodeBox box;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!box.reload(*reg.entity)) std::abort();
        state.ResumeTiming();
        row = box.rowAtOrAfter("A020000");
    }
    benchmark::DoNotOptimize(row);
}

} // namespace

BENCHMARK(BM_LoadAndOpenList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTypedCode)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
