/*
 * Tests the bulk operations over a range of assets: the code-range walk, repositioning costs at a
 * valuation date, changing the method, moving classifications, stopping part-way, and the list
 * items for classes and cost centres. Each test adds records through the fixture's add, runs one
 * operation and compares the records read back. Refusals are checked through the prompter's shown
 * texts. The visited helper records the codes walkAssetRange reaches between two codes, passing no
 * progress callback.
 */
#include "assets/bulk_changes.h"

#include "change_fixture.h"

#include <cmath>

namespace vardelin {
namespace {

using test::ChangeFixture;

class BulkChangesTest : public ChangeFixture {
protected:
    std::vector<std::string> visited(const std::string& from, const std::string& to) {
        std::vector<std::string> codes;
        // The empty braces pass no progress callback; only the visit callback is used.
        EXPECT_TRUE(walkAssetRange(entity, from, to, prompter, {}, [&](int, Asset& a) -> Status {
            codes.push_back(a.assetCode);
            return Status::success();
        }));
        return codes;
    }
    using Codes = std::vector<std::string>;
};

TEST_F(BulkChangesTest, RangeWalkFollowsKeyOrderAndStopsAfterTheToCode) {
    open();
    // Added out of order; the index then yields single-character codes before two-character ones,
    // as the expected lists show.
    for (const char* code : {"10", "9", "B", "AA", "A"}) add(asset(code, "01/07/2024"));
    std::vector<std::string> progress;
    ASSERT_TRUE(walkAssetRange(
        entity, "", "", prompter, [&](const std::string& t) { progress.push_back(t); },
        [](int, Asset&) { return Status::success(); }));
    // Empty From and To cover every asset. Each one gives "ReCalculating - " plus its code, and
    // the walk ends with "Finished".
    EXPECT_EQ(progress, (Codes{"ReCalculating - 9", "ReCalculating - A", "ReCalculating - B",
                               "ReCalculating - 10", "ReCalculating - AA", "Finished"}));
    // The NUL and 0xFF bounds take in every code and keep the index order.
    EXPECT_EQ(visited(std::string(1, '\0'), std::string(1, '\xFF')),
              (Codes{"9", "A", "B", "10", "AA"}));
    // Both bounds are inclusive.
    EXPECT_EQ(visited("9", "A"), (Codes{"9", "A"}));
    // Codes compare as text, as in the reports' sweep: "10" and "AA" sort
    // after "B" in the index but not above it as text.
    EXPECT_EQ(visited("A", "B"), (Codes{"A", "B", "10", "AA"}));
    // A From code above the To code visits nothing, yet the walk still succeeds.
    EXPECT_EQ(visited("9", "1"), Codes{});

    // A nine-character From code is refused with the re-enter message.
    EXPECT_EQ(walkAssetRange(entity, "123456789", "", prompter, {},
                             [](int, Asset&) { return Status::success(); })
                  .error,
              errors::refused);
    EXPECT_TRUE(prompter.sawText("Code is longer than 8 Characters. Re-Enter"));
}

TEST_F(BulkChangesTest, RepositionMakesTheWdvAtTheValuationDateTheCost) {
    open(RegisterType::TaxAndBook);
    Asset held = asset("HELD", "01/07/2024"); // 10 % prime cost: 100 a year
    held.bookRate = 20;
    const int heldNo = add(held);
    held = read(heldNo);
    Asset sold = asset("SOLD", "01/07/2024");
    sold.saleDate = "01/09/2025";
    sold.saleFlag = SaleFlag::Sold;
    sold.salePrice = 450.55f;
    const int soldNo = add(sold);
    const int laterNo = add(asset("LATER", "01/02/2026"));
    Asset other = asset("OTHER", "01/07/2024");
    other.classificationNo = 5;
    const int otherNo = add(other);
    other = read(otherNo);

    AssetRange range;
    // toClass 4 excludes OTHER, whose classification is 5.
    range.toClass = 4;
    // In order: the year start itself, a day before it, a day after the year end, and a date that
    // does not exist.
    for (const char* bad : {"01/07/2025", "30/06/2025", "01/07/2026", "31/09/2025"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(repositionAssetCosts(entity, bad, range, prompter, {}).error, errors::refused);
    }
    EXPECT_TRUE(prompter.sawText("Date Must be later than Year Start Date"));
    EXPECT_TRUE(prompter.sawText("Date Must be in Nominated Financial Year"));
    EXPECT_TRUE(prompter.sawText("Invalid Date"));
    // None of the refused calls touches a record.
    EXPECT_EQ(read(heldNo), held);

    int changed = 0;
    // The short date "1/1/2026" is stored as 01/01/2026. HELD, SOLD and LATER are counted; OTHER
    // is not.
    ASSERT_TRUE(repositionAssetCosts(entity, "1/1/2026", range, prompter, {}, &changed));
    EXPECT_EQ(changed, 3);
    Asset a = read(heldNo);
    // 1 July 2024 to 31 December 2025: 549 days.
    EXPECT_NEAR(a.taxCost, 1000 - 150.41, 0.001);
    // The book rate of 20 % doubles the figure: 200 × 549 / 365 = 300.82, where tax gives 100 ×
    // 549 / 365 = 150.41.
    EXPECT_NEAR(a.bookCost, 1000 - 300.82, 0.001);
    // The costs become the WDV at the valuation date, so the original WDVs drop to zero.
    EXPECT_EQ(a.taxOriginalWdv, 0);
    EXPECT_EQ(a.bookOriginalWdv, 0);
    EXPECT_EQ(a.acquisitionDate, "01/01/2026");
    EXPECT_EQ(a.taxDepreciationDate, "01/01/2026");
    EXPECT_EQ(a.bookDepreciationDate, "01/01/2026");
    EXPECT_EQ(a.taxRate, 10);

    Asset s = read(soldNo);
    // SOLD was sold on 01/09/2025, before the valuation date, so both costs become zero while the
    // sale price is kept.
    EXPECT_EQ(s.taxCost, 0);
    EXPECT_EQ(s.bookCost, 0);
    EXPECT_FLOAT_EQ(s.salePrice, 450.55f);
    // LATER was acquired after the valuation date, so its cost is zero there.
    EXPECT_EQ(read(laterNo).taxCost, 0);
    EXPECT_EQ(read(otherNo), other); // outside the classification range
}

TEST_F(BulkChangesTest, ChangeMethodSearchesBroughtForwardAssetsOnly) {
    open(RegisterType::TaxAndBook);
    // This WDV agrees with 10 % prime cost. Under diminishing value at 30 % it no longer does, so
    // the method change must search for a new date.
    Asset old = asset("OLD", "01/07/2016"); // WDV at commencement from 10 % prime cost
    old.taxOriginalWdv = old.bookOriginalWdv = 1000 - depreciationToCommencement(old, Book::Tax);
    const int oldNo = add(old);
    Asset recent = asset("NEW", "01/08/2024");
    recent.acquisitionDate = "15/07/2024";
    const int recentNo = add(recent);
    recent = read(recentNo);
    Asset centre = asset("CC", "01/07/2016");
    centre.costCentreNo = 7;
    const int centreNo = add(centre);
    centre = read(centreNo);

    AssetRange range;
    // toCostCentre 6 excludes CC in centre 7, so only OLD and NEW are counted.
    range.toCostCentre = 6;
    int changed = 0;
    std::vector<std::string> iterations;
    ASSERT_TRUE(changeAssetMethod(
        entity, 30, Method::DiminishingValue, range, prompter, {},
        [&](const std::string& t) { iterations.push_back(t); }, &changed));
    EXPECT_EQ(changed, 2);
    ASSERT_FALSE(iterations.empty());
    EXPECT_EQ(iterations.front().rfind("Iterating Adjustment ", 0), 0u);

    Asset a = read(oldNo);
    EXPECT_EQ(a.taxMethod, Method::DiminishingValue);
    EXPECT_EQ(a.bookMethod, Method::DiminishingValue);
    EXPECT_EQ(a.taxRate, 30);
    // The acquisition date stays put while both depreciation dates move to the same searched date.
    EXPECT_EQ(a.acquisitionDate, "01/07/2016"); // kept
    EXPECT_NE(a.taxDepreciationDate, "01/07/2016");
    EXPECT_LT(std::fabs(difference(a, Book::Tax)), 2);
    EXPECT_LT(std::fabs(difference(a, Book::BookValue)), 2);
    EXPECT_EQ(a.taxDepreciationDate, a.bookDepreciationDate);

    Asset r = read(recentNo);
    Asset expected = recent;
    expected.taxMethod = expected.bookMethod = Method::DiminishingValue;
    expected.taxRate = expected.bookRate = 30;
    // NEW was acquired after commencement, so only its methods and rates change and no search
    // runs.
    EXPECT_EQ(r, expected);
    EXPECT_EQ(read(centreNo), centre);

    // Method::None is refused as a target.
    EXPECT_EQ(changeAssetMethod(entity, 30, Method::None, range, prompter, {}).error,
              errors::refused);
}

TEST_F(BulkChangesTest, ChangeClassificationMovesMatchingAssetsInTheCodeRange) {
    open();
    Asset a = asset("A", "01/07/2024");
    a.classificationNo = 3;
    const int aNo = add(a);
    Asset b = a;
    b.assetCode = "B";
    const int bNo = add(b);
    Asset c = a;
    c.assetCode = "C";
    c.classificationNo = 4;
    const int cNo = add(c);
    Asset d = a;
    d.assetCode = "D";
    const int dNo = add(d);

    int changed = 0;
    // From "" to "C" with class 3 matches A and B. C has class 4, and D lies past the To code.
    ASSERT_TRUE(changeClassification(entity, 3, 12, "", "C", prompter, {}, &changed));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(read(aNo).classificationNo, 12);
    EXPECT_EQ(read(bNo).classificationNo, 12);
    EXPECT_EQ(read(cNo).classificationNo, 4);
    EXPECT_EQ(read(dNo).classificationNo, 3); // beyond the To code

    // 21 is one more than the 20 classification items, and the refusal leaves D as it was.
    EXPECT_EQ(changeClassification(entity, 3, 21, "", "", prompter, {}).error, errors::refused);
    EXPECT_EQ(read(dNo).classificationNo, 3);
}

// A stop asked before a record ends the walk there: the assets before it
// are changed and counted, the rest are not read.
TEST_F(BulkChangesTest, StopEndsTheRunBeforeTheNextAsset) {
    open();
    const int aNo = add(asset("A", "01/07/2024"));
    const int bNo = add(asset("B", "01/07/2024"));
    const int cNo = add(asset("C", "01/07/2024"));
    int asked = 0;
    int changed = 0;
    // The stop callback returns true on its third call. A and B are changed first, C is never
    // read, and the result is cancelled.
    EXPECT_EQ(changeClassification(entity, 1, 7, "", "", prompter, {}, &changed,
                                   [&] { return ++asked == 3; })
                  .error,
              errors::cancelled);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(read(aNo).classificationNo, 7);
    EXPECT_EQ(read(bNo).classificationNo, 7);
    EXPECT_EQ(read(cNo).classificationNo, 1);
    EXPECT_EQ(bulkStoppedText(changed), "Stopped - 2 asset(s) changed; the rest are as they were");
}

TEST_F(BulkChangesTest, ListItemsAreNumberBlankDescription) {
    open();
    // Trailing spaces are trimmed. A blank description still leaves the number followed by one
    // space.
    entity.control.classDescription[0] = "Plant  ";
    entity.control.classDescription[19] = " ";
    // Index 99 is item number 100, since the items count from 1.
    entity.control.costCentreName[99] = "Head Office";
    const auto classes = classificationItems(entity.control);
    ASSERT_EQ(classes.size(), 20u);
    EXPECT_EQ(classes.front(), "1 Plant");
    EXPECT_EQ(classes.back(), "20 ");
    const auto centres = costCentreItems(entity.control);
    ASSERT_EQ(centres.size(), 100u);
    EXPECT_EQ(centres.back(), "100 Head Office");
}

} // namespace
} // namespace vardelin
