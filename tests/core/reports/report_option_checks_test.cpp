/*
 * Tests the checks on a report's period, asset code range and only-added/only-disposed pair, using
 * one table of cases in two ways. Each case is first set on run options taken from a year's stored
 * defaults and checked with checkReportOptions for both message and focused field. The same values
 * are then written into the Control's stored defaults and checked with checkDefaultAnswers,
 * comparing the message only. A last test shows that a new entity's defaults pass.
 */
#include "reports/report_option_checks.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

// The year and its current period both run 1/7/2025 to 30/6/2026, and the case dates are judged
// against these bounds.
Control yearControl() {
    Control c;
    c.yearStartDate = "01/07/2025";
    c.yearEndDate = "30/06/2026";
    c.currentPeriodStart = "01/07/2025";
    c.currentPeriodEnd = "30/06/2026";
    return c;
}

// An empty message means the options are accepted, and the focus is then Field::none.
struct Case {
    const char* what;
    std::string from, to, fromAsset, toAsset, added, disposed;
    std::string message;
    Field focus;
};

// "dates checked first" breaks three rules at once (early date, reversed codes, both only options)
// yet expects the date message, so the date check comes before the code check, which comes before
// the pair check. An out-of-range To date also focuses fromDate.
const Case kCases[] = {
    {"whole year, FIRST to LAST", "01/07/2025", "30/06/2026", std::string(1, '\0'),
     std::string(1, '\xFF'), "N", "N", "", Field::none},
    {"from date before the year", "30/06/2025", "30/06/2026", "A", "B", "N", "N", kDatesOutOfRange,
     Field::fromDate},
    {"to date after the year", "01/07/2025", "01/07/2026", "A", "B", "N", "N", kDatesOutOfRange,
     Field::fromDate},
    {"from after to is not checked", "01/03/2026", "01/01/2026", "A", "B", "N", "N", "",
     Field::none},
    {"codes reversed", "01/07/2025", "30/06/2026", "B", "A", "N", "N", kFromCodeBeforeToCode,
     Field::fromAsset},
    {"codes compared trimmed", "01/07/2025", "30/06/2026", "  B", "B   ", "N", "N", "",
     Field::none},
    {"LAST before a code", "01/07/2025", "30/06/2026", std::string(1, '\xFF'), "Z", "N", "N",
     kFromCodeBeforeToCode, Field::fromAsset},
    {"both only options", "01/07/2025", "30/06/2026", "A", "B", "Y", "Y", kAddedAndDisposedBoth,
     Field::onlyNewlyDisposed},
    {"dates checked first", "01/01/2020", "30/06/2026", "B", "A", "Y", "Y", kDatesOutOfRange,
     Field::fromDate},
};

TEST(ReportOptionChecks, RunOptionsAndStoredDefaultsInOrder) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    for (const Case& c : kCases) {
        Control control = yearControl();
        // A fresh Control for each case keeps the defaults written in the second half from leaking
        // into the next case.
        ReportOptions o = ReportOptions::fromControlDefaults(control);
        o.periodStartDate = c.from;
        o.periodEndDate = c.to;
        o.reportFromAsset = c.fromAsset;
        o.reportToAsset = c.toAsset;
        o.reportOnlyNewlyAdded = codeFromText<YesNo>(c.added);
        o.reportOnlyNewlyDisposed = codeFromText<YesNo>(c.disposed);
        Status p = checkReportOptions(o, control, dates);
        EXPECT_EQ(p.message, c.message) << c.what;
        EXPECT_EQ(p.field, c.focus) << c.what;

        // The second half uses the same values as stored defaults, and its Status field is not
        // compared.
        control.currentPeriodStart = c.from;
        control.currentPeriodEnd = c.to;
        control.defaultFromAsset = c.fromAsset;
        control.defaultToAsset = c.toAsset;
        control.onlyNewlyAdded = codeFromText<YesNo>(c.added);
        control.onlyNewlyDisposed = codeFromText<YesNo>(c.disposed);
        EXPECT_EQ(checkDefaultAnswers(control, dates).message, c.message) << c.what;
    }
}

TEST(ReportOptionChecks, NewEntityDefaultsPass) {
    // With an empty commencement, the sample defaults must pass as they are.
    const Control c = test::sampleYearControl({.commencement = "", .periodIsTheYear = true});
    EXPECT_TRUE(checkDefaultAnswers(c, DateSettings::forOrder(DateOrder::DayFirst)).ok());
}

} // namespace
} // namespace vardelin
