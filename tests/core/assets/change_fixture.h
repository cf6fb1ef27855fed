#pragma once
// A small entity in a temporary folder for the change tests: year 2025-26,
// commencement 1 July 2020, figures in cents.
#include "engine/depreciation.h"
#include "foundation/dates.h"
#include "store/asset_protocols.h"
#include "store/entity_session.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vardelin::test {

class ChangeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        settings.workDirectory = dir.path();
        settings.programFolder = dir.path() + "/";
    }
    // Creates and opens the entity; call first in each test.
    void open(RegisterType registerType = RegisterType::TaxAndBook) {
        Control c = sampleYearControl({.commencement = "01/07/2020"});
        c.roundingFlag = YesNo::No;
        c.registerType = registerType;
        ASSERT_TRUE(createEntity(entity, "chg", c));
        ASSERT_TRUE(entity.openEntityFiles());
        ASSERT_TRUE(entity.GetControl());
    }
    // A prime-cost asset of both books held since `acquired`.
    static Asset asset(const std::string& code, const std::string& acquired, double cost = 1000,
                       float rate = 10) {
        Asset a;
        a.assetCode = code;
        a.description = "Item " + code;
        a.acquisitionDate = a.taxDepreciationDate = a.bookDepreciationDate = acquired;
        a.taxCost = a.bookCost = a.taxOriginalWdv = a.bookOriginalWdv = cost;
        a.taxRate = a.bookRate = rate;
        return a;
    }
    int add(Asset a) {
        int recordNo = 0;
        EXPECT_TRUE(addAsset(entity, a, prompter, &recordNo));
        return recordNo;
    }
    Asset read(int recordNo) {
        Asset a;
        EXPECT_TRUE(entity.GetRecord(recordNo, a));
        return a;
    }
    // The engine's depreciation from the book's depreciation date to the
    // commencement date: the original WDV that agrees with it is cost minus this.
    double depreciationToCommencement(Asset a, Book book) {
        (book == Book::Tax ? a.taxOriginalWdv : a.bookOriginalWdv) =
            book == Book::Tax ? a.taxCost : a.bookCost;
        DepreciationEngine engine(settings.dates);
        engine.periodStartDate = entity.control.yearStartDate;
        engine.periodEndDate = entity.control.yearEndDate;
        engine.calculateDepreciation(book, kModeNormal, a, entity.control);
        return engine.result.wdvDifference;
    }
    // The engine's difference for the asset as it stands.
    float difference(Asset a, Book book) {
        DepreciationEngine engine(settings.dates);
        engine.periodStartDate = entity.control.yearStartDate;
        engine.periodEndDate = entity.control.yearEndDate;
        engine.calculateDepreciation(book, kModeNormal, a, entity.control);
        return engine.result.wdvDifference;
    }
    std::int32_t day(const std::string& date) const { return dayNumber(settings.dates, date); }

    TempDir dir;
    Settings settings;
    Entity entity{settings};
    ScriptedPrompter prompter;
};

} // namespace vardelin::test
