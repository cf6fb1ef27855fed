/*
 * Tests the back-calculation that searches for a depreciation date when a brought-forward asset's
 * entered original WDV disagrees with the engine's depreciation to the commencement date
 * (01/07/2020). Each helper builds a fresh DepreciationEngine from the settings' dates. accept
 * queues one scripted Yes/No answer and runs the whole Accept check, while pass runs a single
 * book's editor pass. Both append the check's progress texts to the shared progress vector. The
 * cases cover several methods, both books, WDVs at the extremes, and assets the check skips.
 */
#include "engine/back_calculation.h"

#include "change_fixture.h"

#include <cmath>
#include <cstdlib>

namespace vardelin {
namespace {

using test::ChangeFixture;

class BackCalculationTest : public ChangeFixture {
protected:
    // Runs the editor's Accept check on the asset, answering the question.
    Status accept(Asset& a, bool answer, bool* asked = nullptr) {
        // Queued before the call so that the question the check may ask takes this answer.
        prompter.yesNoAnswers.push_back(answer);
        DepreciationEngine engine(settings.dates);
        return checkBroughtForwardWdv(
            engine, a, entity.control, settings.dates, prompter,
            [this](const std::string& t) { progress.push_back(t); }, asked);
    }
    // One editor pass for a book, as the Accept path runs it.
    bool pass(Asset& a, Book book) {
        DepreciationEngine engine(settings.dates);
        // pass sets the engine's year range itself before the book pass; accept leaves everything
        // after constructing the engine to checkBroughtForwardWdv.
        setYearRange(engine, entity.control);
        return editorBookPass(engine, book, a, entity.control, settings.dates, prompter,
                              [this](const std::string& t) { progress.push_back(t); });
    }
    // Both helpers fill this and nothing clears it. So front() is the first case's first message,
    // and back() is the latest call's last one.
    std::vector<std::string> progress;
};

// The WDV the engine gives from a known date is entered with a wrong date;
// the search finds a date that reproduces it, for each method.
TEST_F(BackCalculationTest, FindsADateThatReproducesTheEnteredWdv) {
    open(RegisterType::Tax);
    struct Case {
        int method;
        float rate;
        const char* knownDate;
    } cases[] = {{1, 10, "15/03/2015"}, {2, 20, "01/10/2016"}, {1, 2, "01/01/1975"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knownDate);
        Asset a = asset("A", c.knownDate, 5000, c.rate);
        a.taxMethod = methodFromNumber(c.method);
        // Computed while the asset still carries the known date, so this WDV is the one that date
        // reproduces.
        a.taxOriginalWdv = 5000 - depreciationToCommencement(a, Book::Tax);
        // Moving every date to 01/07/2019 makes the WDV inconsistent. The next assertion makes
        // sure the gap is at least 2, so the check really asks.
        a.acquisitionDate = a.taxDepreciationDate = "01/07/2019";
        ASSERT_GE(std::fabs(difference(a, Book::Tax)), 2);

        bool asked = false;
        ASSERT_TRUE(accept(a, true, &asked));
        EXPECT_TRUE(asked);
        EXPECT_LT(std::fabs(difference(a, Book::Tax)), 1);
        // The found date only has to come within three days of the known one, not match it
        // exactly.
        EXPECT_LE(std::abs(day(a.taxDepreciationDate) - day(c.knownDate)), 3);
        EXPECT_EQ(a.acquisitionDate, a.taxDepreciationDate);
        EXPECT_EQ(progress.back(), "Acquisition date has been CALCULATED as " + a.acquisitionDate);
    }
    ASSERT_FALSE(progress.empty());
    // rfind with position 0 succeeds only at the start, so this is a prefix test.
    EXPECT_EQ(progress.front().rfind("Iterating Adjustment ", 0), 0u);
}

TEST_F(BackCalculationTest, QuestionShowsTheDifferenceAndNoLeavesTheAsset) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2018");
    // From 01/07/2018 to the 01/07/2020 commencement is two years at 10 % of 1000, which gives
    // 200, while 1000 - 700 implies 300.
    a.taxOriginalWdv = 700; // the engine computes 200 of depreciation, the WDV implies 300
    const Asset before = a;
    // Answering No returns cancelled, and the asset compares equal to the copy taken before.
    EXPECT_EQ(accept(a, false).error, errors::cancelled);
    EXPECT_EQ(a, before);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, "Depreciation Date Inconsistent with Data\n"
                                          "Calculated and entered WDV differ by -100\n\n"
                                          "Calculate Acquisition Date ?");
}

TEST_F(BackCalculationTest, OnlyBroughtForwardAssetsAreChecked) {
    open(RegisterType::Tax);
    Asset bought = asset("A", "01/08/2020");
    bought.taxOriginalWdv = 1; // never looked at: acquired after the commencement date
    bool asked = true;
    EXPECT_TRUE(accept(bought, true, &asked));
    EXPECT_FALSE(asked);

    Asset close = asset("B", "01/07/2018");
    // A difference of 1.5 stays under the threshold of 2, so no question is asked.
    close.taxOriginalWdv = 1000 - depreciationToCommencement(close, Book::Tax) + 1.5;
    EXPECT_TRUE(accept(close, true, &asked));
    EXPECT_FALSE(asked);

    Asset noDate = asset("C", "01/07/2018");
    noDate.taxDepreciationDate.clear();
    noDate.taxOriginalWdv = 1;
    EXPECT_TRUE(accept(noDate, true, &asked));
    EXPECT_FALSE(asked);

    Asset badAcquisition = asset("D", "01/07/2018");
    // 31 February does not exist, so the check refuses before any search.
    badAcquisition.acquisitionDate = "31/02/2018";
    EXPECT_EQ(accept(badAcquisition, true).error, errors::refused);
    EXPECT_TRUE(prompter.sawText("Invalid Date"));
}

// Both books: the book pass runs first, the tax pass second; each book's date
// reproduces its own WDV and the acquisition date is the tax result.
TEST_F(BackCalculationTest, BothBooksEachGetTheirOwnDate) {
    open(RegisterType::TaxAndBook);
    Asset a = asset("A", "01/01/2016");
    a.bookRate = 25;
    a.taxOriginalWdv = 1000 - depreciationToCommencement(a, Book::Tax);
    // The book date differs from the tax date, so each book must find its own result rather than
    // share one.
    a.bookDepreciationDate = "01/01/2018";
    a.bookOriginalWdv = 1000 - depreciationToCommencement(a, Book::BookValue);
    a.acquisitionDate = a.taxDepreciationDate = a.bookDepreciationDate = "01/07/2019";

    ASSERT_TRUE(accept(a, true));
    EXPECT_LT(std::fabs(difference(a, Book::Tax)), 1);
    EXPECT_LT(std::fabs(difference(a, Book::BookValue)), 1);
    EXPECT_LE(std::abs(day(a.taxDepreciationDate) - day("01/01/2016")), 3);
    EXPECT_LE(std::abs(day(a.bookDepreciationDate) - day("01/01/2018")), 3);
    EXPECT_EQ(a.acquisitionDate, a.taxDepreciationDate);
}

TEST_F(BackCalculationTest, WdvWithinTwoKeepsTheDateAndCopiesItToAcquisition) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2017");
    a.acquisitionDate = "15/05/2017";
    // A gap of 1.2 is under 2, so the pass keeps the date and copies it to the acquisition and
    // book depreciation dates as well.
    a.taxOriginalWdv = 1000 - depreciationToCommencement(a, Book::Tax) - 1.2;
    ASSERT_TRUE(pass(a, Book::Tax));
    EXPECT_EQ(a.taxDepreciationDate, "01/07/2017");
    EXPECT_EQ(a.acquisitionDate, "01/07/2017");
    EXPECT_EQ(a.bookDepreciationDate, "01/07/2017");
}

TEST_F(BackCalculationTest, WdvTooLowForAnyDateEndsOnFirstJanuary1950) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2010", 1000, 1); // 1 % a year cannot reach 1000 since 1950
    a.taxOriginalWdv = 0;
    ASSERT_TRUE(pass(a, Book::Tax));
    // 01/01/1950 is the earliest date the search returns when no date reproduces the WDV.
    EXPECT_EQ(a.taxDepreciationDate, "01/01/1950");
    EXPECT_EQ(a.acquisitionDate, "01/01/1950");
}

TEST_F(BackCalculationTest, WdvEqualToCostEndsAtOrJustBeforeCommencement) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2010");
    // A WDV equal to cost means no depreciation before commencement, so the date should land on
    // 01/07/2020 or at most five days before.
    a.taxOriginalWdv = 1000;
    ASSERT_TRUE(pass(a, Book::Tax));
    const std::int32_t found = day(a.taxDepreciationDate);
    const std::int32_t commencement = day("01/07/2020");
    EXPECT_LE(found, commencement);
    EXPECT_GE(found, commencement - 5);
}

TEST_F(BackCalculationTest, MethodNoneIsNeitherSearchedNorChanged) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2017");
    a.acquisitionDate = "15/05/2017";
    a.taxMethod = Method::None;
    a.taxOriginalWdv = 200;
    const Asset before = a;
    // pass returns false for Method::None and leaves the asset as it was.
    EXPECT_FALSE(pass(a, Book::Tax));
    EXPECT_EQ(a, before);
    // The Accept check still asks (the difference is the whole 800), but Yes changes nothing.
    ASSERT_TRUE(accept(a, true));
    EXPECT_EQ(a, before);
}

} // namespace
} // namespace vardelin
