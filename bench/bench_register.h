/*
 * Builds benchmark registers of mixed assets and runs reports over them. The constructor writes
 * each record directly through the base entity, then indexRecords counts and indexes them, and
 * only then are report options taken from the control defaults. context() bundles the entity,
 * settings, options, search and silent prompter for each generator. fullRegister and registerOf
 * keep one register per size as function statics, so each is built only on first use.
 */
#pragma once
// A register at its size limit for the report benchmarks, in a fresh
// temporary folder: mixed methods, rates, groups, additions and sales, so
// every kind of report line is written.
#include "bench_entity.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "reports/depreciation_schedule.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/sort_index.h"
#include "store/asset_protocols.h"
#include "store/entity.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace vardelin::bench {

// registerOf returns the full register only for exactly this size and the mid register for every
// other size.
inline constexpr int kFullRegister = 32767;
inline constexpr int kMidRegister = 10000;

// A register of `count` assets in a fresh temporary folder: mixed methods,
// rates, groups, additions and sales, so every kind of line is written.
class BenchRegister : public BenchEntity {
public:
    explicit BenchRegister(int count) : BenchEntity("SB", registerControl()) {
        for (int n = 1; n <= count; ++n) {
            Asset a;
            char code[16];
            std::snprintf(code, sizeof code, "A%06d", n);
            a.assetCode = code;
            a.description =
                n % 7 == 0 ? "Workshop extraction fan with ducting and filters" : "Benchmark asset";
            // Cost centres run 1 to 12 and classifications 1 to 9; for example, n = 12 gives cost
            // centre 1 and classification 4.
            a.costCentreNo = static_cast<std::int16_t>(1 + n % 12);
            a.classificationNo = static_cast<std::int16_t>(1 + n % 9);
            // Every tenth asset is acquired on 01/10/2025, inside the year that registerControl
            // sets (01/07/2025 to 30/06/2026), so it reports as an addition.
            const bool added = n % 10 == 0;
            a.acquisitionDate = a.taxDepreciationDate = a.bookDepreciationDate =
                added ? "01/10/2025" : "15/03/2023";
            // Costs run 1000 to 5999, so n = 5000 costs 1000 again.
            a.taxCost = a.bookCost = a.taxOriginalWdv = a.bookOriginalWdv = 1000 + n % 5000;
            a.taxMethod = a.bookMethod = methodFromNumber(n % 3 == 0 ? 2 : 1);
            // Rates run from 5 to 34.
            a.taxRate = a.bookRate = 5 + static_cast<float>(n % 30);
            a.privateUsePercent = n % 11 == 0 ? 25 : 0;
            // Every thirteenth asset is sold inside the current year.
            if (n % 13 == 0) {
                a.saleFlag = SaleFlag::Sold;
                a.saleDate = "31/01/2026";
                a.salePrice = 400;
            }
            if (!entity->PutRecord(n, a)) std::abort();
        }
        // Indexing runs after every record is written, and before the options are read from the
        // control that it updates.
        indexRecords(count);
        options = ReportOptions::fromControlDefaults(entity->control);
        options.reportPrintReconciliation = YesNo::Yes;
        options.reportIncludeSubTotals = YesNo::Yes;
    }
    ReportContext context() { return {*entity, settings, options, search, silent}; }

    // Reads up to `limit` lines (all when 0) as an output would; returns the count.
    long readSchedule(long limit = 0) {
        ReportContext ctx = context();
        DepreciationScheduleGenerator generator(ctx);
        return readReport(generator, limit);
    }
    long readReport(ReportGenerator& generator, long limit = 0) {
        PageBuffer buffer;
        buffer.setGenerator(&generator);
        buffer.selectionAccepted = true;
        buffer.PrepareReport();
        if (!buffer.OpenSpool()) std::abort();
        std::string text;
        long lines = 0;
        while ((limit == 0 || lines < limit) && buffer.ReadNextLine(text)) ++lines;
        buffer.CloseReport();
        return lines;
    }

    Status buildSortIndex() { return BuildSortIndex(*entity, options, search, silent, 11); }

    ReportOptions options;
    SearchParameters search;
    SilentPrompter silent;

private:
    static Control registerControl() {
        Control c = newEntityControl();
        c.commencementDate = "01/07/2020";
        c.yearStartDate = c.currentPeriodStart = "01/07/2025";
        c.yearEndDate = c.currentPeriodEnd = "30/06/2026";
        c.costCentresActive = YesNo::Yes;
        return c;
    }
};

inline BenchRegister& fullRegister() {
    static BenchRegister reg(kFullRegister);
    return reg;
}
inline BenchRegister& registerOf(std::int64_t size) {
    if (size == kFullRegister) return fullRegister();
    // Built on the first request for any size other than the full one.
    static BenchRegister mid(kMidRegister);
    return mid;
}

} // namespace vardelin::bench
