// The stored default answers: what the Default Answers window's "Accept"
// writes is what a selection window then starts from; a refused answer
// writes nothing.
#include "reports/default_answers.h"

#include "register_fixture.h"
#include "reports/report_option_checks.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

// Reads the control record back through a new Entity, so tests see what is on disk rather than
// what is in the entity's memory.
class DefaultAnswersTest : public test::RegisterFixture {
protected:
    // The control fields as a fresh reader finds them in the file.
    Control stored() {
        Entity reader(settings);
        reader.entityCode = entity().entityCode;
        reader.setFileNames();
        EXPECT_TRUE(reader.GetControl());
        return reader.control;
    }
};

// Sets every answer to a value other than its default, saves, and reads the answers back through
// fromControlDefaults on the stored control.
TEST_F(DefaultAnswersTest, WrittenAnswersAreReadBack) {
    Control c = yearControl();
    c.costCentresActive = YesNo::Yes;
    Entity& e = make("acme", c);
    ReportOptions answers = ReportOptions::fromControlDefaults(e.control);
    answers.reportBook = Book::BookValue;
    answers.reportPrintReconciliation = YesNo::Yes;
    answers.reportIncludeAssetCodes = YesNo::Yes;
    answers.reportIncludeSubTotals = YesNo::Yes;
    answers.reportOnlyNewlyAdded = YesNo::Yes;
    answers.reportPrintZeroWdv = YesNo::No;
    answers.reportShowTodaysDate = YesNo::Yes;
    answers.reportNewPagePerCostCentre = YesNo::Yes;
    answers.reportSortOption = kSortClassOnly;
    answers.periodStartDate = "01/01/2026";
    answers.periodEndDate = "31/03/2026";
    answers.reportFromAsset = "A\"1"; // a quote cannot stand in the control file
    answers.reportToAsset = std::string(1, '\xFF');
    answers.reportFromClass = 2;
    answers.reportToClass = 19;
    answers.reportFromCostCentre = 3;
    answers.reportToCostCentre = 99;
    answers.indexTo1999 = true; // a run option, not an answer

    // Saving updates both the file and e.control, so the two compare equal afterwards.
    ASSERT_TRUE(saveDefaultAnswers(e, answers));
    const Control after = stored();
    EXPECT_EQ(after, e.control);
    ReportOptions expected = answers;
    // The stored quote comes back as an apostrophe, and the one-character upper bound comes back
    // padded to eight characters with blanks.
    expected.reportFromAsset = "A'1";
    expected.reportToAsset = std::string(1, '\xFF') + "       ";
    // indexTo1999 is not stored, so it reads back as false.
    expected.indexTo1999 = false;
    const ReportOptions read = ReportOptions::fromControlDefaults(after);
    EXPECT_EQ(read.reportBook, expected.reportBook);
    EXPECT_EQ(read.periodStartDate, expected.periodStartDate);
    EXPECT_EQ(read.periodEndDate, expected.periodEndDate);
    EXPECT_EQ(read.reportFromAsset, expected.reportFromAsset);
    EXPECT_EQ(read.reportToAsset, expected.reportToAsset);
    EXPECT_EQ(read.reportSortOption, expected.reportSortOption);
    EXPECT_EQ(read.reportFromClass, 2);
    EXPECT_EQ(read.reportToClass, 19);
    EXPECT_EQ(read.reportFromCostCentre, 3);
    EXPECT_EQ(read.reportToCostCentre, 99);
    // Pointers to members compare each yes/no answer in one loop. reportOnlyNewlyDisposed was
    // never set and is checked at its default.
    for (auto member :
         {&ReportOptions::reportPrintReconciliation, &ReportOptions::reportIncludeAssetCodes,
          &ReportOptions::reportIncludeSubTotals, &ReportOptions::reportOnlyNewlyAdded,
          &ReportOptions::reportOnlyNewlyDisposed, &ReportOptions::reportPrintZeroWdv,
          &ReportOptions::reportShowTodaysDate, &ReportOptions::reportNewPagePerCostCentre})
        EXPECT_EQ(read.*member, expected.*member);
    // Nothing but the answers changed.
    Control answersOnly = c;
    // Applying just the answers to the original control must give the stored record. The in-use
    // marker is taken from that record, so the comparison ignores it.
    setDefaultAnswers(answersOnly, answers);
    answersOnly.inUseMarker = after.inUseMarker;
    EXPECT_EQ(after, answersOnly);
}

// Each refused save returns a false Status naming the offending field, and leaves both the file
// and e.control as they were.
TEST_F(DefaultAnswersTest, RefusedAnswersWriteNothing) {
    Entity& e = make("acme", yearControl());
    const Control before = stored();
    struct Case {
        const char* what;
        void (*change)(ReportOptions&);
        Field field;
    };
    const Case cases[] = {
        {"period before the year", [](ReportOptions& o) { o.periodStartDate = "30/06/2025"; },
         Field::fromDate},
        {"codes reversed",
         [](ReportOptions& o) {
             o.reportFromAsset = "B";
             o.reportToAsset = "A";
         },
         Field::fromAsset},
        {"both only options",
         [](ReportOptions& o) {
             o.reportOnlyNewlyAdded = YesNo::Yes;
             o.reportOnlyNewlyDisposed = YesNo::Yes;
         },
         Field::onlyNewlyDisposed},
    };
    for (const Case& c : cases) {
        // Each case starts from the stored defaults, so changes from earlier cases do not pile up.
        ReportOptions answers = ReportOptions::fromControlDefaults(e.control);
        c.change(answers);
        const Status s = saveDefaultAnswers(e, answers);
        EXPECT_FALSE(s) << c.what;
        EXPECT_EQ(s.field, c.field) << c.what;
        EXPECT_EQ(stored(), before) << c.what;
        EXPECT_EQ(e.control, before) << c.what;
    }
}

TEST(SelectionTexts, ReportNamesCentredIn60Characters) {
    struct Case {
        ReportNo report;
        std::size_t blanks; // before the name: it starts at column 30 - length / 2
        const char* name;
    };
    const Case cases[] = {
        {ReportNo::DepreciationSchedule, 19, "Depreciation Schedule"},            // 19.5 to 20
        {ReportNo::ListAssets, 23, "List Assets"},                                // 24.5 to 24
        {ReportNo::Journals, 21, "Journal Entries"},                              // 22.5 to 22
        {ReportNo::CalculationAnalysis, 13, "Depreciation Calculation Analysis"}, // 13.5 to 14
        {ReportNo::OtherDetails, 19, "Other Details Report"},                     // 20
    };
    // Each line is 60 characters wide, with the name after exactly `blanks` spaces.
    for (const Case& c : cases) {
        const std::string line = selectionReportName(c.report);
        EXPECT_EQ(line.size(), 60u) << c.name;
        EXPECT_EQ(line.find_first_not_of(' '), c.blanks) << c.name;
        EXPECT_EQ(line.substr(c.blanks, std::string(c.name).size()), c.name);
    }
}

// Shown in a box, the lowest bound (NUL padded with blanks) and the highest bound (0xFF) both read
// as empty, and other bounds lose their blanks. An empty box becomes the lowest bound for a "from"
// box (true) and the highest otherwise.
TEST(SelectionTexts, AssetBoundsAndEntityRange) {
    const std::string first(1, '\0'), last(1, '\xFF');
    EXPECT_EQ(assetBoundShown(first + "       "), "");
    EXPECT_EQ(assetBoundShown(last), "");
    EXPECT_EQ(assetBoundShown(" CAR1 "), "CAR1");
    EXPECT_EQ(assetBoundFromBox("  ", true), first);
    EXPECT_EQ(assetBoundFromBox("", false), last);
    EXPECT_EQ(assetBoundFromBox(" VAN ", false), "VAN");

    // Default options give the full entity range and pass the check.
    ReportOptions o;
    EXPECT_TRUE(checkEntityRange(o)); // FIRST to LAST
    o.reportFromEntity = "beta";
    o.reportToEntity = "ALPHA";
    // The check compares case-insensitively: "beta" to "ALPHA" is refused on the "to" field, while
    // "beta" to "BETA" passes.
    const Status s = checkEntityRange(o);
    EXPECT_EQ(s.message, kToBeforeFrom);
    EXPECT_EQ(s.field, Field::toEntity);
    o.reportToEntity = "BETA"; // case does not matter
    EXPECT_TRUE(checkEntityRange(o));
}

} // namespace
} // namespace vardelin
