/*
 * Tests prepareReportRun, which settles the run's book and sort option from the register type and
 * the report, builds the sort file for sorted runs and refuses bad runs. The fixture makes a
 * register with assets A and B and takes the options from its stored defaults. Each test then
 * changes the options and checks the Status, the settled options, the sort file and the prompter.
 * Refusals cover out-of-range dates, an unknown report number, an empty register for reports of
 * assets, and a key listing left without an answer.
 */
#include "reports/report_run.h"

#include "register_fixture.h"
#include "reports/report_option_checks.h"
#include "reports/sort_index.h"
#include "reports/text_report_writer.h"

#include <filesystem>

namespace vardelin {
namespace {

using test::RegisterFixture;

class ReportRunTest : public RegisterFixture {
protected:
    // A register of the given type with two assets, and the run options of
    // report reportNo from its stored defaults.
    void makeRegister(const std::string& code, const std::string& type, ReportNo reportNo) {
        // `run` points at an entity owned by the fixture's vector, so it stays valid after later
        // calls to make.
        run = &make(code, yearControl(type));
        add(*run, asset("A"));
        add(*run, asset("B"));
        options = ReportOptions::fromControlDefaults(run->control);
        options.startSelectionWindow(reportNo);
    }
    Status prepare(ReportNo reportNo) {
        return prepareReportRun(reportNo, *run, options, search, prompter);
    }
    // The sort file on disk shows whether the preparation built a sorted run.
    bool sortFileExists() { return std::filesystem::exists(run->files.sortFile); }

    Entity* run = nullptr;
    ReportOptions options;
    SearchParameters search;
};

TEST_F(ReportRunTest, BookAndSortSettledPerReportAndRegister) {
    struct Case {
        const char* what;
        std::string registerType;
        ReportNo reportNo;
        Book asked, settled;
        int sortOption; // asked; journals are never sorted
        bool sorted;
    };
    const Case cases[] = {
        {"tax register reports tax", "T", ReportNo::DepreciationSchedule, Book::BookValue,
         Book::Tax, kSortNone, false},
        {"book register reports book", "B", ReportNo::Movement, Book::Tax, Book::BookValue,
         kSortNone, false},
        {"two books: as asked", "O", ReportNo::CapitalProfits, Book::BookValue, Book::BookValue,
         kSortNone, false},
        {"sorted schedule builds the sort file", "O", ReportNo::DepreciationSchedule, Book::Tax,
         Book::Tax, kSortClassOnly, true},
        {"journals are never sorted", "O", ReportNo::Journals, Book::Tax, Book::Tax,
         kSortCostCentreClass, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The code joins the register type and the report number, for example "T" and the
        // schedule's number, so no two cases make a register of the same code.
        makeRegister(c.registerType + std::to_string(reportNumber(c.reportNo)), c.registerType,
                     c.reportNo);
        options.reportBook = c.asked;
        options.reportSortOption = static_cast<std::int16_t>(c.sortOption);
        ASSERT_TRUE(prepare(c.reportNo));
        EXPECT_EQ(options.reportBook, c.settled);
        // Journals are asked for kSortCostCentreClass, yet afterwards their sort option is not
        // above kSortNone and they have no sort file.
        EXPECT_EQ(options.reportSortOption > kSortNone, c.sorted);
        EXPECT_EQ(sortFileExists(), c.sorted);
        // Deleting the sort index between cases makes sortFileExists reflect only the next case's
        // own preparation.
        deleteSortIndex(*run);
    }
}

TEST_F(ReportRunTest, RefusalsComeBackUnshownAndLeaveNoSortFile) {
    makeRegister("RUN", "O", ReportNo::DepreciationSchedule);
    options.reportSortOption = kSortCostCentreClass;
    // One day past the year end of 30/06/2026 gives kDatesOutOfRange focused on fromDate, as in
    // the option check table, and the sort file is not built although sorting was asked.
    options.periodEndDate = "01/07/2026";
    Status s = prepare(ReportNo::DepreciationSchedule);
    EXPECT_EQ(s.message, kDatesOutOfRange);
    EXPECT_EQ(s.field, Field::fromDate);
    // The refusal comes back unshown, and the prompter stays empty (checked below).
    EXPECT_FALSE(s.shown);
    EXPECT_FALSE(sortFileExists());

    // The options are reset so that only the report number is wrong in the next two calls.
    options = ReportOptions::fromControlDefaults(run->control);
    EXPECT_EQ(prepare(reportNoFromNumber(11)).message, kReportNotAvailable);
    EXPECT_EQ(prepare(ReportNo::None).message, kReportNotAvailable);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReportRunTest, EmptyRegisterRefusedOnlyByReportsOfAssets) {
    run = &make("RUN", yearControl());
    options = ReportOptions::fromControlDefaults(run->control);
    // Reports of assets are refused with kNoAssetsInRegister on a register with no assets, while
    // the entity list and familiarisation are still prepared.
    for (ReportNo n : {ReportNo::DepreciationSchedule, ReportNo::Journals, ReportNo::OtherDetails})
        EXPECT_EQ(prepare(n).message, kNoAssetsInRegister) << reportNumber(n);
    for (ReportNo n : {ReportNo::ListEntities, ReportNo::Familiarisation})
        EXPECT_TRUE(prepare(n)) << reportNumber(n);
}

TEST_F(ReportRunTest, KeyListingAsksHowManyRecords) {
    makeRegister("RUN", "O", ReportNo::KeyListing);
    prompter.inputAnswers = {"x", "1"}; // a refused answer is asked again
    ASSERT_TRUE(prepare(ReportNo::KeyListing));
    EXPECT_EQ(options.keyListingCount, 1);
    EXPECT_EQ(prompter.inputTitles.front(), "Number of Records to List");

    // The scripted answers "x" and "1" were used up by the first preparation, so the second one
    // ends as cancelled.
    EXPECT_EQ(prepare(ReportNo::KeyListing).error, errors::cancelled); // no answer left
}

} // namespace
} // namespace vardelin
