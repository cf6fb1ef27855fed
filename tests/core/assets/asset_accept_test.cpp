// Accept of the asset window: the brought-forward WDV offer and the save of
// a new or an existing asset.
#include "assets/asset_accept.h"

#include "assets/asset_checks.h"
#include "change_fixture.h"

#include <cmath>

namespace vardelin {
namespace {

using test::ChangeFixture;

// Adds nothing to ChangeFixture, which supplies open, asset, add, read, entity and prompter.
class AssetAcceptTest : public ChangeFixture {};

// The offer appears whatever the answer. No saves the dates as entered; Yes moves the acquisition
// date so that the tax difference drops below 2.
TEST_F(AssetAcceptTest, NoToTheOfferSavesAsEnteredAndYesCalculatesTheDates) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2018");
    const int recordNo = add(a);
    a.taxOriginalWdv = 700; // disagrees with the depreciation date by 100

    // Both answers start from the same asset and record. The record number never changes and the
    // count ends at 1, so no second record is written.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Asset edited = a;
        int no = recordNo;
        prompter.yesNoAnswers = {yes};
        ASSERT_TRUE(acceptAsset(entity, edited, no, prompter));
        EXPECT_EQ(no, recordNo);
        EXPECT_TRUE(prompter.sawText("Calculate Acquisition Date ?"));
        const Asset saved = read(recordNo);
        // The saved dates match those left in edited, so acceptAsset leaves in the caller's asset
        // the dates it stored.
        EXPECT_EQ(saved.acquisitionDate, edited.acquisitionDate);
        EXPECT_EQ(saved.taxDepreciationDate, edited.taxDepreciationDate);
        EXPECT_EQ(saved.taxOriginalWdv, 700);
        if (yes) {
            EXPECT_NE(saved.acquisitionDate, "01/07/2018");
            EXPECT_LT(std::fabs(difference(saved, Book::Tax)), 2);
        } else {
            EXPECT_EQ(saved.acquisitionDate, "01/07/2018");
        }
    }
    EXPECT_EQ(entity.control.recordCount, 1);
}

// A new asset given record number 0 comes back as record 1. The bad requests that follow leave the
// record file byte for byte as it was.
TEST_F(AssetAcceptTest, ANewAssetIsAddedAndBadRequestsSaveNothing) {
    open(RegisterType::TaxAndBook);
    Asset a = asset("NEW", "01/08/2025");
    int recordNo = 0;
    ASSERT_TRUE(acceptAsset(entity, a, recordNo, prompter));
    EXPECT_EQ(recordNo, 1);
    EXPECT_EQ(read(1).assetCode, "NEW");

    const std::string before = test::readFileBytes(entity.files.recordFile);
    struct Case {
        const char* what;
        const char* acquired;
        int recordNo;
        int error;
    } cases[] = {{"not a date", "31/02/2025", 1, errors::refused},
                 {"no such record", "01/08/2025", 2, errors::badRecordNumber}};
    for (const Case& c : cases) {
        Asset bad = asset("NEW", c.acquired, 5);
        int no = c.recordNo;
        EXPECT_EQ(acceptAsset(entity, bad, no, prompter).error, c.error) << c.what;
    }
    EXPECT_TRUE(prompter.sawText("Invalid Date"));
    // A second asset under an existing code.
    int fresh = 0;
    // Adding a as a new asset again reuses the code NEW, which is already taken, so it is refused.
    EXPECT_EQ(acceptAsset(entity, a, fresh, prompter).error, errors::refused);
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile), before);
}

// Each bad amount is refused on both the new path (0) and the existing path, naming the field and
// giving the exact message. The file and the count stay unchanged throughout.
TEST_F(AssetAcceptTest, AmountsAnAssetMayNotHoldAreRefusedNamingTheFieldAndSaveNothing) {
    open(RegisterType::TaxAndBook);
    const int recordNo = add(asset("OLD", "01/08/2025"));
    const std::string before = test::readFileBytes(entity.files.recordFile);
    struct Case {
        const char* what;
        void (*change)(Asset&);
        Field field;
        const char* message;
    } cases[] = {
        {"negative cost", [](Asset& a) { a.taxCost = -12000; }, Field::taxCost,
         "Tax Original Cost cannot be below 0"},
        {"negative book WDV", [](Asset& a) { a.bookOriginalWdv = -1; }, Field::bookOriginalWdv,
         "Book Original WDV cannot be below 0"},
        {"negative sale price", [](Asset& a) { a.salePrice = -5; }, Field::salePrice,
         "Sale Price cannot be below 0"},
        {"car without a limit",
         [](Asset& a) {
             // A ticked flag with a limit of 0 is refused.
             a.luxuryFlag = YesNo::Yes;
             a.luxuryLimit = 0;
         },
         Field::luxuryLimit, "S57AF Amount ($) must be above 0 while S57AF Applies is ticked"},
        {"car with a negative limit",
         [](Asset& a) {
             // A negative limit gets the same message as a zero one.
             a.luxuryFlag = YesNo::Yes;
             a.luxuryLimit = -69674;
         },
         Field::luxuryLimit, "S57AF Amount ($) must be above 0 while S57AF Applies is ticked"},
    };
    for (const Case& c : cases) {
        for (int no : {0, recordNo}) { // a new asset and an existing one
            Asset bad = asset(no ? "OLD" : "NEW", "01/08/2025");
            c.change(bad);
            int given = no;
            const Status s = acceptAsset(entity, bad, given, prompter);
            EXPECT_EQ(s.error, errors::refused) << c.what;
            EXPECT_EQ(s.field, c.field) << c.what;
            EXPECT_EQ(s.message, c.message) << c.what;
        }
    }
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile), before);
    EXPECT_EQ(entity.control.recordCount, 1);

    // The balancing charge keeps its sign; a car with its limit is saved.
    Asset fine = asset("CAR", "01/10/2025", 95000);
    // A negative balancing charge is not held to the rule against values below 0; it is saved as
    // given.
    fine.balancingCharge = -300;
    fine.luxuryFlag = YesNo::Yes;
    fine.luxuryLimit = 69674;
    int no = 0;
    ASSERT_TRUE(acceptAsset(entity, fine, no, prompter));
    EXPECT_EQ(read(no).balancingCharge, -300);
}

// fillCarLimit fills a zero limit only on a ticked car, and returns true only when it filled one.
TEST_F(AssetAcceptTest, ACarTickedWithoutALimitGetsTheLimitOfTheYearItWasBought) {
    open(RegisterType::Tax);
    entity.control.entityLuxuryLimit = 75000;
    // The single table row covers 2024-25 to 2025-26, so a car bought on 01/10/2025 takes 69,674.
    const CarLimits limits = *CarLimits::parse("| 2024-25 to 2025-26 | 69,674 |\n");
    Asset car = asset("CAR", "01/10/2025", 95000, 25);
    car.luxuryFlag = YesNo::Yes;
    EXPECT_TRUE(fillCarLimit(car, entity.control, settings.dates, limits));
    EXPECT_EQ(car.luxuryLimit, 69674);

    // A limit entered is kept; a year the table lacks takes the entity's.
    car.luxuryLimit = 60000;
    EXPECT_FALSE(fillCarLimit(car, entity.control, settings.dates, limits));
    EXPECT_EQ(car.luxuryLimit, 60000);
    // 01/10/2026 falls in 2026-27, which the table lacks, so the entity's 75000 is used.
    Asset later = asset("CAR2", "01/10/2026", 95000, 25);
    later.luxuryFlag = YesNo::Yes;
    EXPECT_TRUE(fillCarLimit(later, entity.control, settings.dates, limits));
    EXPECT_EQ(later.luxuryLimit, 75000);
    Asset plain = asset("VAN", "01/10/2025");
    // An asset with no flag is untouched: false is returned and the limit stays 0.
    EXPECT_FALSE(fillCarLimit(plain, entity.control, settings.dates, limits));
    EXPECT_EQ(plain.luxuryLimit, 0);
}

} // namespace
} // namespace vardelin
