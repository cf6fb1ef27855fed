// The report display window on the depreciation schedule: opening it and
// showing the first screen costs the same on a register of 40 assets and on
// one at its size limit (the page buffer generates only what is looked at);
// "Goto End" on the full register, which generates the whole report, against
// writing the whole report as a text file.
#include "bench_register.h"
#include "reports/text_report_writer.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/reports/display_window.h"
#include "ui/reports/prepared_report.h"
#include "ui/reports/report_text_area.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace vardelin;
using namespace vardelin::bench;

namespace {

constexpr int kSmallRegister = 40;

class QuietMessages : public ui::Messages {
public:
    void message(MessageKind, std::string_view text) override {
        std::fprintf(stderr, "message: %.*s\n", int(text.size()), text.data());
    }
    bool askYesNo(MessageKind, std::string_view, bool) override { return false; }
    std::optional<std::string> input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
    bool askOkCancel(MessageKind, std::string_view, bool) override { return false; }
};

BenchRegister& scheduleRegister(std::int64_t size) {
    BenchRegister& reg = size == kFullRegister ? fullRegister() : []() -> BenchRegister& {
        static BenchRegister small(kSmallRegister);
        return small;
    }();
    reg.options.reportSortOption = kSortNone;
    return reg;
}

ui::AppState& appState() {
    static ui::AppState state;
    return state;
}

// The window open on the schedule with its first screen shown.
struct OpenDisplay {
    QuietMessages messages;
    ui::PreparedReport report;
    std::unique_ptr<ui::DisplayWindow> window;

    explicit OpenDisplay(BenchRegister& reg)
        : report(*reg.entity, messages, ReportNo::DepreciationSchedule, reg.options) {
        if (!report.prepare()) std::abort();
        window = std::make_unique<ui::DisplayWindow>(appState(), messages, report.buffer());
        window->show();
        QApplication::processEvents();
        if (text()->lines().isEmpty()) std::abort();
    }
    ~OpenDisplay() { window->reject(); }
    ui::ReportTextArea* text() const { return window->findChild<ui::ReportTextArea*>(); }
    QPushButton* button(const QString& caption) const {
        for (auto* b : window->findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        std::abort();
    }
};

void BM_OpenAndShowFirstScreen(benchmark::State& state) {
    BenchRegister& reg = scheduleRegister(state.range(0));
    for (auto _ : state) {
        OpenDisplay display(reg);
        benchmark::DoNotOptimize(display.window->grab());
    }
    state.counters["assets"] = double(state.range(0));
}
BENCHMARK(BM_OpenAndShowFirstScreen)
    ->Arg(kSmallRegister)
    ->Arg(kFullRegister)
    ->Unit(benchmark::kMillisecond);

// The first "Goto End": the whole report generated, then the last screen.
void BM_GotoEndFullRegister(benchmark::State& state) {
    BenchRegister& reg = scheduleRegister(kFullRegister);
    int lastLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto display = std::make_unique<OpenDisplay>(reg);
        state.ResumeTiming();
        display->button("Goto &End")->click();
        benchmark::DoNotOptimize(display->window->grab());
        state.PauseTiming();
        QScrollBar* bar = nullptr;
        for (auto* b : display->window->findChildren<QScrollBar*>())
            if (b->orientation() == Qt::Vertical) bar = b;
        lastLine = bar->maximum();
        display.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = lastLine;
}
BENCHMARK(BM_GotoEndFullRegister)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same report written whole as a text file.
void BM_WholeTextFileFullRegister(benchmark::State& state) {
    BenchRegister& reg = scheduleRegister(kFullRegister);
    const std::string path =
        (std::filesystem::temp_directory_path() / "vardelin-display-bench.txt").string();
    for (auto _ : state) {
        QuietMessages messages;
        ui::PreparedReport report(*reg.entity, messages, ReportNo::DepreciationSchedule,
                                  reg.options);
        if (!report.prepare()) std::abort();
        if (!writeReportToTextFile(report.buffer(), path, messages)) std::abort();
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WholeTextFileFullRegister)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A profile of its own, so the display reads the default settings.
    const std::string config =
        (std::filesystem::temp_directory_path() / "vardelin-display-bench-config").string();
    std::filesystem::create_directories(config);
    qputenv("VARDELIN_CONFIG_DIR", config.c_str());
    QApplication app(argc, argv);
    // The fonts and the platform are loaded once, before anything is timed.
    { OpenDisplay warmUp(scheduleRegister(kSmallRegister)); }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
