#pragma once
// The report number: which report the selection and output windows produce.
// A number outside 1 to 10 selects no report.
#include "codes/code_table.h"

#include <cstdint>

namespace vardelin {

enum class ReportNo : std::int16_t {
    None = 0,
    DepreciationSchedule = 1,
    ListAssets = 2,
    ListEntities = 3,
    Movement = 4,
    Journals = 5,
    CapitalProfits = 6,
    CalculationAnalysis = 7,
    Familiarisation = 8,
    KeyListing = 9,
    OtherDetails = 10,
};

inline constexpr CodeRow<ReportNo> kReportNoCodes[] = {
    {ReportNo::DepreciationSchedule, "1", "Depreciation Schedule"},
    {ReportNo::ListAssets, "2", "List Assets"},
    {ReportNo::ListEntities, "3", "List Asset Ledgers in Work Area"},
    {ReportNo::Movement, "4", "Asset Movement Report"},
    {ReportNo::Journals, "5", "Journal Entries"},
    {ReportNo::CapitalProfits, "6", "Capital Gains Report"},
    {ReportNo::CalculationAnalysis, "7", "Depreciation Calc Analysis"},
    {ReportNo::Familiarisation, "8", "Familiarisation Exercise"},
    {ReportNo::KeyListing, "9", "List Keys in Records"},
    {ReportNo::OtherDetails, "10", "Other Details Report"},
};
inline constexpr const auto& codeTable(ReportNo) {
    return kReportNoCodes;
}

inline constexpr int reportNumber(ReportNo r) {
    return static_cast<int>(r);
}
// Any 16-bit number; one outside 1 to 10 stays as it is and selects no report.
inline constexpr ReportNo reportNoFromNumber(int n) {
    return static_cast<ReportNo>(static_cast<std::int16_t>(n));
}

} // namespace vardelin
