/*
 * Tests the year, period and commencement-date changes on an entity opened by the shared change
 * fixture, whose year runs 01/07/2025 to 30/06/2026 with a commencement date of 01/07/2020. Each
 * change is checked against the control file as written to disk, read back by a second entity
 * object, not against the in-memory copy. The scripted prompter answers No unless a Yes is queued,
 * and it records every message shown. Refusals must show exactly one message and leave the stored
 * control unchanged. Commencement changes must also carry each asset's written-down values
 * forward.
 */
#include "assets/period_changes.h"

#include "change_fixture.h"
#include "foundation/amounts.h"

namespace vardelin {
namespace {

using test::ChangeFixture;

// Adds stored(), so that every check sees what the change functions actually persisted.
class PeriodChangesTest : public ChangeFixture {
protected:
    // The control file as stored, read back by a second entity object.
    Control stored() {
        Entity other(settings);
        // The code is copied before setFileNames, so that GetControl reads this entity's control
        // file and no other.
        other.entityCode = entity.entityCode;
        other.setFileNames();
        EXPECT_TRUE(other.GetControl());
        return other.control;
    }
};

TEST_F(PeriodChangesTest, NewYearProposesTheNextYear) {
    open();
    // The fixture's year 01/07/2025 to 30/06/2026 moves on by one year: 01/07/2026 to 30/06/2027.
    YearDates next = proposeNewYear(settings.dates, entity.control);
    EXPECT_EQ(next.start, "01/07/2026");
    EXPECT_EQ(next.end, "30/06/2027");

    Control leap = entity.control;
    leap.yearStartDate = "01/03/2023";
    leap.yearEndDate = "29/02/2024";
    // A year ending on 29/02/2024 proposes 01/03/2024 to 28/02/2025, because 2025 has no 29
    // February.
    next = proposeNewYear(settings.dates, leap);
    EXPECT_EQ(next.start, "01/03/2024");
    EXPECT_EQ(next.end, "28/02/2025");

    leap.yearStartDate = "";
    // With no year start there is nothing to move on from, so the proposal is empty.
    EXPECT_EQ(proposeNewYear(settings.dates, leap).start, "");
}

TEST_F(PeriodChangesTest, NewYearSetsYearAndPeriodAfterYes) {
    open();
    const Control before = stored();
    // No Yes is queued, so the confirmation is answered No and nothing is written.
    EXPECT_EQ(changeYear(entity, "1/7/2026", "30/6/2027", prompter).error, errors::cancelled);
    EXPECT_EQ(prompter.shown.back().text,
              "Are you sure that you want to change the Start and End dates?");
    EXPECT_EQ(stored(), before);

    prompter.yesNoAnswers.push_back(true);
    // Dates typed without leading zeros are stored zero-padded, and the current period is reset to
    // the whole new year.
    ASSERT_TRUE(changeYear(entity, "1/7/2026", "30/6/2027", prompter));
    const Control after = stored();
    EXPECT_EQ(after.yearStartDate, "01/07/2026");
    EXPECT_EQ(after.currentPeriodStart, "01/07/2026");
    EXPECT_EQ(after.yearEndDate, "30/06/2027");
    EXPECT_EQ(after.currentPeriodEnd, "30/06/2027");
}

// A Yes is queued for every case, yet only the refusal text may appear, which proves that the
// checks run before the confirmation question. The period cases are measured against the stored
// year, 01/07/2025 to 30/06/2026.
TEST_F(PeriodChangesTest, DateChecksRefuseBeforeTheQuestion) {
    open();
    struct Case {
        bool period;
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {false, "31/06/2026", "30/06/2027", "Invalid Start Date"},
        {false, "01/07/2026", "", "Invalid End Date"},
        {false, "01/07/2026", "30/06/2026", "End Date Before Start Date"},
        {true, "x", "31/07/2025", "Invalid Start Date"},
        {true, "30/06/2025", "31/07/2025", "Period Start Date before Year Start Date"},
        {true, "01/07/2026", "31/07/2025", "Period Start Date After Year End Date"},
        {true, "01/07/2025", "31/13/2025", "Invalid End Date"},
        {true, "01/07/2025", "30/06/2025", "Period End Date before Year Start Date"},
        {true, "01/07/2025", "01/07/2026", "Period End Date After Year End Date"},
        {true, "", "31/07/2025", "Invalid Period Start Date"},
        {true, "01/07/2025", "", "Invalid Period End Date"},
        {true, "01/08/2025", "31/07/2025", "End Date Before Start Date"},
    };
    // The snapshot is taken once, so that a write by any one of the refused cases would show up at
    // the end.
    const Control before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Shown messages and answers are reset for each case, so an unused Yes cannot carry over
        // into the next call.
        prompter.shown.clear();
        prompter.yesNoAnswers.push_back(true);
        Status s = c.period ? changePeriod(entity, c.start, c.end, prompter)
                            : changeYear(entity, c.start, c.end, prompter);
        EXPECT_EQ(s.error, errors::refused);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        prompter.yesNoAnswers.clear();
    }
    EXPECT_EQ(stored(), before);

    prompter.yesNoAnswers.push_back(true);
    // A period inside the year passes every check, asks the period-specific question and leaves
    // the year start alone.
    ASSERT_TRUE(changePeriod(entity, "1/8/2025", "31/8/2025", prompter));
    EXPECT_EQ(prompter.shown.back().text,
              "Are you sure that you want to change the Period Start and End dates?");
    EXPECT_EQ(stored().currentPeriodStart, "01/08/2025");
    EXPECT_EQ(stored().currentPeriodEnd, "31/08/2025");
    EXPECT_EQ(stored().yearStartDate, "01/07/2025");
}

// The new original WDV is the old entered WDV carried forward by the
// depreciation between the two dates, in both books of a two-book register.
TEST_F(PeriodChangesTest, CommencementChangeCarriesEachWdvForward) {
    // The old commencement date is 01/07/2020 and the new one is 01/07/2023, so every
    // carry-forward below spans three years.
    open(RegisterType::TaxAndBook);
    Asset held = asset("HELD", "01/07/2018"); // prime cost 10 %: 100 a year
    held.taxOriginalWdv = 790;                // 10 less than the engine's 800 at 1 July 2020
    held.bookRate = 20;
    held.bookOriginalWdv = 600;
    const int heldNo = add(held);
    Asset sold = asset("SOLD", "01/07/2018");
    sold.saleDate = "01/01/2022";
    sold.saleFlag = SaleFlag::Sold;
    sold.salePrice = 123.45f;
    const int soldNo = add(sold);
    // The original WDVs are entered as 0 and read back below as the 500 passed to asset().
    Asset later = asset("LATER", "01/03/2024", 500); // starts within a year of the new date
    later.taxOriginalWdv = later.bookOriginalWdv = 0;
    const int laterNo = add(later);
    // The asset gets no book depreciation date, so its book value must pass through untouched
    // while its tax value still moves.
    Asset none = asset("NODATE", "01/07/2018");
    none.bookDepreciationDate.clear();
    none.bookOriginalWdv = 321;
    const int noneNo = add(none);

    std::vector<std::string> progress;
    bool changed = false;
    ASSERT_TRUE(changeCommencementDate(
        entity, "1/7/2023", prompter, [&](const std::string& t) { progress.push_back(t); },
        &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(stored().commencementDate, "01/07/2023");
    EXPECT_EQ(stored().yearStartDate, "01/07/2025");
    EXPECT_EQ(stored().currentPeriodEnd, "30/06/2026");

    Asset a = read(heldNo);
    EXPECT_NEAR(a.taxOriginalWdv, 490, 0.001); // 790 less three years of 100
    EXPECT_NEAR(a.bookOriginalWdv, 0, 0.001);  // 600 less three years of 200
    EXPECT_EQ(read(soldNo).taxOriginalWdv, 0);
    EXPECT_EQ(read(soldNo).bookOriginalWdv, 0);
    EXPECT_FLOAT_EQ(read(soldNo).salePrice, 123.45f);
    EXPECT_EQ(read(laterNo).taxOriginalWdv, 500);
    EXPECT_EQ(read(laterNo).bookOriginalWdv, 500);
    EXPECT_EQ(read(noneNo).bookOriginalWdv, 321); // no book date: kept as entered
    // The tax side of the same asset is 1000 less three years of 100.
    EXPECT_NEAR(read(noneNo).taxOriginalWdv, 700, 0.001);

    // One progress line for each of the four assets, then FINISHED.
    ASSERT_EQ(progress.size(), 5u);
    // The line is the asset code, two spaces, then a number in brackets.
    EXPECT_EQ(progress[0], "Updating - HELD  [1]");
    EXPECT_EQ(progress.back(), "FINISHED");
}

TEST_F(PeriodChangesTest, CommencementChangeRefusalsAndTheSameDate) {
    open(RegisterType::Tax);
    const int n = add(asset("A", "01/07/2018"));
    const Asset before = read(n);
    bool changed = true;
    // Giving the current commencement date succeeds but reports that nothing changed.
    ASSERT_TRUE(changeCommencementDate(entity, "01/07/2020", prompter, {}, &changed));
    EXPECT_FALSE(changed);
    // The first date lies after the year start of 01/07/2025, the second has no day 32, and the
    // third is empty.
    for (const char* bad : {"2/7/2025", "32/1/2024", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(changeCommencementDate(entity, bad, prompter, {}).error, errors::refused);
    }
    EXPECT_TRUE(prompter.sawText("Commencement Date Must be before or equal to Year Start Date"));
    EXPECT_TRUE(prompter.sawText("Invalid Commencement Date"));
    // The refusals touched neither the asset nor the stored commencement date.
    EXPECT_EQ(read(n), before);
    EXPECT_EQ(stored().commencementDate, "01/07/2020");
    // The year start itself is allowed.
    EXPECT_TRUE(changeCommencementDate(entity, "01/07/2025", prompter, {}));
    // 1000 entered at 1 July 2020 less five years of 100 (29 February 2024
    // is not skipped by prime cost).
    EXPECT_NEAR(read(n).taxOriginalWdv, 499.73, 0.001);
}

// A stop before the second record leaves the old commencement date in the
// control file (the caller's transaction puts the first record back).
TEST_F(PeriodChangesTest, CommencementChangeStopsBeforeARecord) {
    open(RegisterType::Tax);
    add(asset("A", "01/07/2018"));
    add(asset("B", "01/07/2018"));
    int asked = 0;
    // The stop callback is asked once before each record and says stop on the second, after the
    // first record has already been handled.
    EXPECT_EQ(changeCommencementDate(entity, "01/07/2023", prompter, {}, nullptr,
                                     [&] { return ++asked == 2; })
                  .error,
              errors::cancelled);
    EXPECT_EQ(asked, 2);
    // Both the in-memory control and the stored control keep the old date.
    EXPECT_EQ(entity.control.commencementDate, "01/07/2020");
    EXPECT_EQ(stored().commencementDate, "01/07/2020");
    EXPECT_EQ(commencementStoppedText(entity.control),
              "Stopped - no asset was changed; the Commencement Date is still 01/07/2020");
}

} // namespace
} // namespace vardelin
