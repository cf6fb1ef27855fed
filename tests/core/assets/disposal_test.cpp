#include "assets/disposal.h"

#include "change_fixture.h"
#include "foundation/text.h"

namespace vardelin {
namespace {

using test::ChangeFixture;

class DisposalTest : public ChangeFixture {
protected:
    void SetUp() override {
        ChangeFixture::SetUp();
        open();
        recordNo = add(asset("CAR", "01/07/2023", 30000, 25));
        add(asset("DESK", "01/07/2023"));
    }
    int recordNo = 0;
};

TEST_F(DisposalTest, SellStoresDatePriceAndFlag) {
    ASSERT_TRUE(sellAsset(entity, "CAR", "3/2/26", 12500.5f, false, prompter));
    Asset a = read(recordNo);
    EXPECT_EQ(a.saleDate, "03/02/2026");
    EXPECT_FLOAT_EQ(a.salePrice, 12500.5f);
    EXPECT_EQ(a.saleFlag, SaleFlag::Sold);

    // Selling again corrects the sale; the balancing charge gives "Y".
    ASSERT_TRUE(sellAsset(entity, "CAR", "04/02/2026", 13000, true, prompter));
    a = read(recordNo);
    EXPECT_EQ(a.saleDate, "04/02/2026");
    EXPECT_EQ(a.saleFlag, SaleFlag::SoldWithCharge);
    EXPECT_EQ(read(2).saleFlag, SaleFlag::NotSold); // the other asset is untouched
}

TEST_F(DisposalTest, RefusedSalesChangeNothing) {
    struct Case {
        const char* code;
        const char* date;
        const char* message;
    } cases[] = {
        {"CAR", "31/02/2026", "Invalid Date Date"},
        {"CAR", "", "Invalid Date Date"},
        {"CAR", "30/06/2023", "Sale Date before Acquisition Date"},
        {"VAN", "01/01/2026", "Code VAN Does NOT Exist"},
    };
    const Asset before = read(recordNo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        prompter.shown.clear();
        Status s = sellAsset(entity, c.code, c.date, 100, false, prompter);
        EXPECT_EQ(s.error, errors::refused);
        EXPECT_EQ(s.message, c.message);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(prompter.shown[0].text, c.message);
    }
    EXPECT_EQ(read(recordNo), before);
    // A short date is stored as a real date or refused, never garbled.
    if (sellAsset(entity, "CAR", "3/12/25", 100, false, prompter)) {
        EXPECT_EQ(read(recordNo).saleDate, "03/12/2025");
    }
    // A sale on the acquisition day itself is allowed.
    EXPECT_TRUE(sellAsset(entity, "CAR", "01/07/2023", 100, false, prompter));
}

// What the disposal window stores on Accept: a dated sale still marked not
// sold becomes "N"; the flag the box set is kept; no date, no change.
TEST_F(DisposalTest, AcceptingMarksADatedSaleSold) {
    const struct {
        const char* date;
        SaleFlag before, after;
    } cases[] = {
        {"03/02/2026", SaleFlag::NotSold, SaleFlag::Sold},
        {"03/02/2026", SaleFlag::SoldWithCharge, SaleFlag::SoldWithCharge},
        {"03/02/2026", SaleFlag::Sold, SaleFlag::Sold},
        {"        ", SaleFlag::NotSold, SaleFlag::NotSold},
    };
    for (const auto& c : cases) {
        Asset a = read(recordNo);
        a.saleDate = c.date;
        a.salePrice = 900;
        a.saleFlag = c.before;
        ASSERT_TRUE(acceptDisposal(entity, recordNo, a, prompter));
        const Asset stored = read(recordNo);
        EXPECT_EQ(stored.saleFlag, c.after) << c.date << " " << int(c.before);
        EXPECT_EQ(trim(stored.saleDate), trim(c.date));
        EXPECT_FLOAT_EQ(stored.salePrice, 900);
    }
    Asset a = read(recordNo);
    setBalancingCharge(a, true);
    EXPECT_EQ(a.saleFlag, SaleFlag::SoldWithCharge);
    setBalancingCharge(a, false);
    EXPECT_EQ(a.saleFlag, SaleFlag::Sold);
}

TEST_F(DisposalTest, UnsellAsksThenClearsTheSale) {
    ASSERT_TRUE(sellAsset(entity, "CAR", "03/02/2026", 12500, true, prompter));
    const Asset sold = read(recordNo);

    EXPECT_EQ(unsellAsset(entity, "CAR", prompter).error, errors::cancelled);
    EXPECT_EQ(prompter.shown.back().text, "Are you sure that you want to Unsell this Asset?");
    EXPECT_TRUE(prompter.shown.back().defaultNo);
    EXPECT_EQ(read(recordNo), sold);

    prompter.yesNoAnswers.push_back(true);
    ASSERT_TRUE(unsellAsset(entity, "CAR", prompter));
    Asset a = read(recordNo);
    EXPECT_TRUE(isBlank(a.saleDate));
    EXPECT_EQ(a.salePrice, 0);
    EXPECT_EQ(a.saleFlag, SaleFlag::NotSold);
    Asset expected = sold;
    expected.saleDate = a.saleDate;
    expected.salePrice = 0;
    expected.saleFlag = SaleFlag::NotSold;
    EXPECT_EQ(a, expected);

    // An unsold asset has nothing to take back: no question is asked.
    prompter.shown.clear();
    EXPECT_EQ(unsellAsset(entity, "CAR", prompter).error, errors::refused);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(DisposalTest, ASaleAfterThePeriodIsSavedOnlyWhenConfirmedAndANegativePriceNever) {
    const std::string before = test::readFileBytes(entity.files.recordFile);
    // The year ends 30/06/2026 and the period has no dates of its own.
    prompter.yesNoAnswers = {false};
    EXPECT_EQ(sellAsset(entity, "CAR", "01/07/2026", 100, false, prompter).error,
              errors::cancelled);
    EXPECT_TRUE(
        prompter.askedWithNoPreselected(saleAfterPeriodQuestion("01/07/2026", "30/06/2026")));
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile), before);

    const Status negative = sellAsset(entity, "CAR", "01/03/2026", -1, false, prompter);
    EXPECT_EQ(negative.error, errors::refused);
    EXPECT_EQ(negative.field, Field::salePrice);
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile), before);

    // A period of its own ends earlier than the year: its end is the one asked about.
    entity.control.currentPeriodEnd = "31/12/2025";
    prompter.shown.clear();
    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(sellAsset(entity, "CAR", "01/03/2026", 100, false, prompter));
    EXPECT_TRUE(prompter.sawText("after the end of the current period, 31/12/2025"));
    EXPECT_EQ(read(recordNo).saleDate, "01/03/2026");

    // Within the period nothing is asked.
    prompter.shown.clear();
    ASSERT_TRUE(sellAsset(entity, "CAR", "01/12/2025", 100, false, prompter));
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
} // namespace vardelin
