// The movement report with its disposal analysis and the journal entries
// over a register at its size limit, each written to a text file as the
// File output does.
#include "bench_register.h"
#include "reports/journal_entries.h"
#include "reports/movement_report.h"
#include "reports/text_report_writer.h"

#include <benchmark/benchmark.h>

namespace vardelin {
namespace {

using namespace bench;

template <typename Generator> void writeToTextFile(benchmark::State& state, int reportNo) {
    BenchRegister& reg = fullRegister();
    reg.options.reportSortOption = kSortNone;
    reg.options.printDisposalAnalysis = true;
    const std::string path =
        (std::filesystem::temp_directory_path() / "vardelin-bench-report.txt").string();
    for (auto _ : state) {
        ReportContext ctx = reg.context();
        Generator generator(ctx);
        PageBuffer buffer;
        buffer.reportNo = reportNoFromNumber(reportNo);
        buffer.selectionAccepted = true;
        buffer.setGenerator(&generator);
        if (!writeReportToTextFile(buffer, path, reg.silent)) std::abort();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kFullRegister);
}

void BM_MovementWithDisposalAnalysisToFile(benchmark::State& state) {
    writeToTextFile<MovementReportGenerator>(state, 4);
}
BENCHMARK(BM_MovementWithDisposalAnalysisToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JournalsToFile(benchmark::State& state) {
    writeToTextFile<JournalEntriesGenerator>(state, 5);
}
BENCHMARK(BM_JournalsToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vardelin
