#include "reports/sort_index.h"

#include "register_fixture.h"
#include "reports/asset_sweep.h"

#include <algorithm>
#include <numeric>

namespace vardelin {
namespace {

using test::RegisterFixture;

TEST(SortVisitOrder, EveryRecordOnceInShuffledOrder) {
    for (int n : {0, 1, 2, 9, 8005, 32767}) {
        std::vector<int> order = sortVisitOrder(n, 3);
        std::vector<int> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        if (n > 8) {
            EXPECT_NE(order, all) << n; // shuffled
        }
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, all) << n;
    }
}

TEST(SortKey, GroupCharactersThenCodeInEightCharacters) {
    Asset a;
    a.assetCode = "AB";
    a.costCentreNo = 1;
    a.classificationNo = 3;
    EXPECT_EQ(sortKey(kSortCostCentreClass, a), "BDAB      ");
    EXPECT_EQ(sortKey(kSortClassCostCentre, a), "DBAB      ");
    EXPECT_EQ(sortKey(kSortClassOnly, a), "DAAB      ");
    EXPECT_EQ(sortKey(kSortCostCentreOnly, a), "BAAB      ");
}

class SweepTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        Control c = yearControl();
        c.costCentresActive = YesNo::Yes;
        make("S1", c);
        // code, cost centre, classification
        add(entity(), asset("C", 2, 1));
        add(entity(), asset("A", 1, 2));
        add(entity(), asset("D", 1, 1));
        add(entity(), asset("B", 2, 2));
        add(entity(), asset("ABCDEFGH", 1, 3));
        options = ReportOptions::fromControlDefaults(entity().control);
    }

    std::vector<std::string> sweep() {
        AssetSweep s(entity(), options, search);
        EXPECT_TRUE(s.StartSweep());
        std::vector<std::string> codes;
        Asset a;
        int recordNo = 0;
        while (s.NextSelectedAsset(a, &recordNo)) {
            Asset check;
            EXPECT_TRUE(entity().GetRecord(recordNo, check));
            EXPECT_EQ(check.assetCode, a.assetCode);
            codes.push_back(a.assetCode);
        }
        EXPECT_TRUE(s.status().ok());
        return codes;
    }
    std::vector<std::string> sortedSweep(int sortOption) {
        options.reportSortOption = static_cast<std::int16_t>(sortOption);
        EXPECT_TRUE(BuildSortIndex(entity(), options, search, prompter, 11));
        return sweep();
    }

    ReportOptions options;
    SearchParameters search;
};

using Codes = std::vector<std::string>;

TEST_F(SweepTest, UnsortedFollowsKeyOrderWithinTheCodeRange) {
    EXPECT_EQ(sweep(), (Codes{"A", "B", "C", "D", "ABCDEFGH"})); // shorter codes first
    options.reportFromAsset = "B";
    options.reportToAsset = "C";
    EXPECT_EQ(sweep(), (Codes{"B", "C"}));
    // The whole code counts against the To code, not only its first characters.
    options.reportFromAsset = "ABCDEFGH";
    options.reportToAsset = "ABCDEFGA";
    EXPECT_EQ(sweep(), (Codes{}));
    options.reportToAsset = "ABCDEFGH";
    EXPECT_EQ(sweep(), (Codes{"ABCDEFGH"}));
    // FIRST and LAST.
    options.reportFromAsset = std::string(1, '\0') + "       ";
    options.reportToAsset = std::string(1, '\xFF') + "       ";
    EXPECT_EQ(sweep().size(), 5u);
    options.reportFromAsset = "C";
    options.reportToAsset = "B"; // reversed: nothing
    EXPECT_EQ(sweep(), (Codes{}));
    // The range is compared as text: a one-character code above "AB" is in it,
    // though its key comes before the key of "AB"; sorted runs agree.
    options.reportFromAsset = "AB";
    options.reportToAsset = "Z";
    EXPECT_EQ(sweep(), (Codes{"B", "C", "D", "ABCDEFGH"}));
    Codes sorted = sortedSweep(kSortClassOnly);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Codes{"ABCDEFGH", "B", "C", "D"}));
}

TEST_F(SweepTest, GroupRangesAndSearchFilter) {
    options.reportFromCostCentre = options.reportToCostCentre = 2;
    EXPECT_EQ(sweep(), (Codes{"B", "C"}));
    entity().control.costCentresActive = YesNo::No; // the cost-centre range is ignored
    options.reportFromClass = options.reportToClass = 1;
    EXPECT_EQ(sweep(), (Codes{"C", "D"}));

    options = ReportOptions::fromControlDefaults(entity().control);
    search.items[0] = "asset b";
    search.mode = SearchMode::AnyItemsExist;
    EXPECT_EQ(sweep().size(), 5u); // searching is off
    entity().control.searchEnabled = 1;
    EXPECT_EQ(sweep(), (Codes{"B"}));
    EXPECT_EQ(sortedSweep(kSortClassOnly), (Codes{"B"}));
}

TEST_F(SweepTest, SortedSweepsInGroupOrderAndSkipsCodesOutsideTheRange) {
    EXPECT_EQ(sortedSweep(kSortCostCentreClass), (Codes{"D", "A", "ABCDEFGH", "C", "B"}));
    EXPECT_EQ(sortedSweep(kSortClassCostCentre), (Codes{"D", "C", "A", "B", "ABCDEFGH"}));
    EXPECT_EQ(sortedSweep(kSortClassOnly), (Codes{"C", "D", "A", "B", "ABCDEFGH"}));
    EXPECT_EQ(sortedSweep(kSortCostCentreOnly), (Codes{"A", "ABCDEFGH", "D", "B", "C"}));
    options.reportFromAsset = "B";
    options.reportToAsset = "C";
    EXPECT_EQ(sortedSweep(kSortCostCentreOnly), (Codes{"B", "C"}));
    options.reportFromClass = 2;
    EXPECT_EQ(sortedSweep(kSortClassOnly), (Codes{"B"}));
    EXPECT_TRUE(prompter.shown.empty());
    deleteSortIndex(entity());
    EXPECT_FALSE(fileExists(entity().files.sortFile));
}

TEST_F(SweepTest, SweepResumesBetweenPulls) {
    AssetSweep s(entity(), options, search);
    ASSERT_TRUE(s.StartSweep());
    Asset a;
    ASSERT_TRUE(s.NextSelectedAsset(a));
    EXPECT_EQ(a.assetCode, "A");
    ASSERT_TRUE(s.NextSelectedAsset(a));
    EXPECT_EQ(a.assetCode, "B");
    ASSERT_TRUE(s.StartSweep()); // a restart begins again
    ASSERT_TRUE(s.NextSelectedAsset(a));
    EXPECT_EQ(a.assetCode, "A");
}

// What a pass is handed: codes, with "-" for an asset handed out hollow (its
// record not read, only its sale flag set, to NotSold).
Codes pass(AssetSweep& s, bool sales, std::vector<int>* recordNos = nullptr) {
    EXPECT_TRUE(sales ? s.StartSalesPass() : s.StartSweep());
    Codes codes;
    Asset a;
    int recordNo = 0;
    for (;;) {
        a.assetCode = "?";
        a.saleFlag = SaleFlag::Sold;
        if (!s.NextSelectedAsset(a, &recordNo)) break;
        if (a.assetCode == "?") {
            EXPECT_EQ(a.saleFlag, SaleFlag::NotSold);
            codes.push_back("-");
        } else {
            codes.push_back(a.assetCode);
        }
        if (recordNos) recordNos->push_back(recordNo);
    }
    EXPECT_TRUE(s.status().ok()) << s.status().message;
    return codes;
}

// Marks the asset of `code` sold, writing its record.
void sell(Entity& entity, const std::string& code) {
    for (int n = 1; n <= entity.control.recordCount; ++n) {
        Asset a;
        ASSERT_TRUE(entity.GetRecord(n, a));
        if (a.assetCode != code) continue;
        a.saleFlag = SaleFlag::Sold;
        a.saleDate = "31/01/2026";
        ASSERT_TRUE(entity.PutRecord(n, a));
    }
}

TEST_F(SweepTest, SalesPassHandsOutTheLastPassAgainReadingOnlyTheSoldAssets) {
    sell(entity(), "B");
    sell(entity(), "ABCDEFGH");
    options.reportFromClass = 2; // a filter the sales pass keeps without searching again
    AssetSweep s(entity(), options, search);
    std::vector<int> first, again;
    EXPECT_EQ(pass(s, false, &first), (Codes{"A", "B", "ABCDEFGH"}));
    EXPECT_EQ(pass(s, true, &again), (Codes{"-", "B", "ABCDEFGH"}));
    EXPECT_EQ(again, first);
    EXPECT_EQ(pass(s, true), (Codes{"-", "B", "ABCDEFGH"})); // as often as asked

    // A pass left part way cannot be repeated: the sales pass reads everything.
    ASSERT_TRUE(s.StartSweep());
    Asset a;
    ASSERT_TRUE(s.NextSelectedAsset(a));
    EXPECT_EQ(pass(s, true), (Codes{"A", "B", "ABCDEFGH"}));

    // Nor can one whose files changed since it began.
    EXPECT_EQ(pass(s, false), (Codes{"A", "B", "ABCDEFGH"}));
    sell(entity(), "A");
    EXPECT_EQ(pass(s, true), (Codes{"A", "B", "ABCDEFGH"}));
}

TEST_F(SweepTest, DuplicateCodeInOneGroupWarnsOnceAndKeepsTheFirst) {
    // A second record of code "D" written past the index, as a damaged file may hold.
    Asset copy = asset("D", 1, 1);
    copy.description = "Second D";
    ASSERT_TRUE(entity().PutRecord(6, copy));
    entity().control.recordCount = 6;
    Asset other = asset("D", 2, 2); // same code in other groups: no clash
    ASSERT_TRUE(entity().PutRecord(7, other));
    entity().control.recordCount = 7;

    Codes codes = sortedSweep(kSortCostCentreClass);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "D"), 2);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(prompter.shown[0].text, kDuplicateSortKeyMessage);
}

} // namespace
} // namespace vardelin
