// Accept of the asset window: the brought-forward WDV offer and the save of
// a new or an existing asset.
#include "assets/asset_accept.h"

#include "change_fixture.h"

#include <cmath>

namespace vardelin {
namespace {

using test::ChangeFixture;

class AssetAcceptTest : public ChangeFixture {};

TEST_F(AssetAcceptTest, NoToTheOfferSavesAsEnteredAndYesCalculatesTheDates) {
    open(RegisterType::Tax);
    Asset a = asset("A", "01/07/2018");
    const int recordNo = add(a);
    a.taxOriginalWdv = 700; // disagrees with the depreciation date by 100

    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Asset edited = a;
        int no = recordNo;
        prompter.yesNoAnswers = {yes};
        ASSERT_TRUE(acceptAsset(entity, edited, no, prompter));
        EXPECT_EQ(no, recordNo);
        EXPECT_TRUE(prompter.sawText("Calculate Acquisition Date ?"));
        const Asset saved = read(recordNo);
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
    EXPECT_EQ(acceptAsset(entity, a, fresh, prompter).error, errors::refused);
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile), before);
}

} // namespace
} // namespace vardelin
