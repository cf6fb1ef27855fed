#pragma once
// The small listings that share one page pattern: the entities in the work
// area (report 3), the keys in the record file (report 9) and the
// familiarisation exercise text (report 8). Each writes its whole report in
// its first body call.
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"

#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kLedgerFrozenWidth = 42;
inline constexpr int kLedgerRuleLength = 78;

// Sets lineWidth to the report's width (-1 when the selection was not
// accepted) and frozenWidth to 42.
void setupLedgerReport(PageBuffer& buffer, ReportNo reportNo);

// The seven header lines of reports 3, 7 and 9: the register title with the
// page mark, a blank, the title, "Printed on" today, a blank, the column
// heading and the rule (empty when `rule` is false).
void fillLedgerHeaders(PageBuffer& buffer, const std::string& registerTitle,
                       const std::string& todayText, std::string_view title,
                       const std::string& columnHeading, bool rule);

// Report 3: the entities whose control files lie in the work directory, within
// options.reportFromEntity to options.reportToEntity (case-insensitive), with
// the register title from each one's control file. Reads no asset.
class EntityListingGenerator : public ReportGenerator {
public:
    explicit EntityListingGenerator(ReportContext& context) : context_(context) {}
    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

private:
    ReportContext& context_;
};

// Report 9: record number and asset code of records 1 to count. Record reads
// are quiet: a record that cannot be read shows the code before it.
class KeyListingGenerator : public ReportGenerator {
public:
    // count as askKeyListingCount gave it; cut to the 16-bit record numbers.
    KeyListingGenerator(ReportContext& context, int count);
    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

private:
    ReportContext& context_;
    int count_;
};

// Report 8: "vdfam.txt" from the program folder, a form feed at the start of
// a line giving a page break (a rule of "=" on screen). Needs no entity.
class FamiliarisationGenerator : public ReportGenerator {
public:
    FamiliarisationGenerator(const Settings& settings, Prompter& prompter)
        : settings_(settings), prompter_(prompter) {}
    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

private:
    const Settings& settings_;
    Prompter& prompter_;
};

inline constexpr const char* kFamiliarisationFile = "vdfam.txt";

} // namespace vardelin
