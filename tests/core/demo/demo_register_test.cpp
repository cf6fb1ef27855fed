// The demonstration work directory: an entity that opens and checks clean,
// assets that reach every report's special cases, brought-forward values the
// engine agrees with, the CPI table and the exercise text.
#include "demo/demo_register.h"

#include "demo/familiarisation_text.h"
#include "engine/cpi_table.h"
#include "engine/depreciation.h"
#include "foundation/dates.h"
#include "store/entity_session.h"
#include "store/system_check.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace vardelin {
namespace {

using test::readFileBytes;

// Writes the demonstration work directory into a fresh folder, opens the demo entity from it and
// reads every asset record. Each test therefore sees the register as it is on first opening.
class DemoRegister : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed date order and today's date make the demo's year predictable: 12/12/2026 falls
        // in the year from 01/07/2026, as the first test checks.
        settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        settings.todayText = "12/12/2026";
        settings.workDirectory = dir.path();
        folder = dir.path() + "/demo"; // not there yet: the writer creates it
        ASSERT_TRUE(writeDemoWorkDirectory(settings, folder));
        // The work directory moves to the new folder only after writing, so the entity is opened
        // from what was just written.
        settings.workDirectory = folder;
        // The Entity is made here, after settings are final, because it takes the settings when
        // constructed.
        entity = std::make_unique<Entity>(settings);
        ASSERT_TRUE(openEntityForWork(*entity, kDemoEntityCode, "", prompter));
        ASSERT_TRUE(entity->openEntityFiles());
        // Records are numbered from 1 up to the control's record count.
        for (int n = 1; n <= entity->control.recordCount; ++n) {
            Asset a;
            ASSERT_TRUE(entity->GetRecord(n, a));
            assets.push_back(a);
        }
    }

    // The engine's results for every asset over the current year.
    std::vector<DepreciationResult> yearResults(Book book) {
        std::vector<DepreciationResult> results;
        // A fresh engine is used for each call, given the control's current year as its range.
        DepreciationEngine engine(settings.dates);
        engine.periodStartDate = entity->control.yearStartDate;
        engine.periodEndDate = entity->control.yearEndDate;
        // Each asset is copied because the engine can change the asset it is given, for example by
        // rounding a sale price. The copy keeps the fixture's assets as read.
        for (Asset a : assets) {
            engine.calculateDepreciation(book, kModeNormal, a, entity->control);
            // engine.result is overwritten by the next call, so it is copied out after each one.
            // results[i] lines up with assets[i].
            results.push_back(engine.result);
        }
        return results;
    }

    test::TempDir dir;
    Settings settings;
    std::string folder;
    test::ScriptedPrompter prompter;
    std::unique_ptr<Entity> entity;
    std::vector<Asset> assets;
};

TEST_F(DemoRegister, OpensReleasedAndPassesTheSystemCheck) {
    EXPECT_EQ(entity->control.inUseMarker, InUseMarker::Released);
    EXPECT_EQ(entity->control.registerTitle, "Demonstration Pty Ltd");
    EXPECT_EQ(entity->control.yearStartDate, "01/07/2026");
    EXPECT_EQ(entity->control.yearEndDate, "30/06/2027");
    EXPECT_EQ(entity->control.currentPeriodStart, "01/07/2026");
    EXPECT_EQ(entity->control.commencementDate, "01/07/2021");
    EXPECT_GE(assets.size(), 35u);
    EXPECT_LE(assets.size(), 45u);
    SystemTestResult r;
    // runSystemTest reports through r. The check passes only with no problem flagged, the OK
    // status text and no blank descriptions.
    ASSERT_TRUE(runSystemTest(*entity, r));
    EXPECT_FALSE(r.problem);
    EXPECT_EQ(r.statusText, kSystemCheckOk);
    EXPECT_EQ(r.blankDescriptions, 0);
}

TEST_F(DemoRegister, ASecondDemoInTheSameFolderIsRefusedAndChangesNothing) {
    // The files are closed first so their bytes can be read and compared around the refused write.
    entity->closeFiles();
    const std::string control = readFileBytes(folder + "/CONDEMO.DAM");
    const std::string records = readFileBytes(folder + "/RECDEMO.DAM");
    // A second write into a folder that already holds the demo entity is refused with the
    // entity-exists message and rewrites neither file.
    Status s = writeDemoWorkDirectory(settings, folder);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, kEntityExistsMessage);
    EXPECT_EQ(readFileBytes(folder + "/CONDEMO.DAM"), control);
    EXPECT_EQ(readFileBytes(folder + "/RECDEMO.DAM"), records);
}

TEST_F(DemoRegister, EntitySettingsUseCostCentresClassesAndOtherDetails) {
    const Control& c = entity->control;
    EXPECT_EQ(c.registerType, RegisterType::TaxAndBook);
    EXPECT_EQ(c.costCentresActive, YesNo::Yes);
    EXPECT_EQ(c.optionalDataInput, YesNo::Yes);
    EXPECT_FALSE(c.taxFileNumber.empty());
    std::set<int> classes, centres;
    bool otherDetails = false;
    for (const Asset& a : assets) {
        classes.insert(a.classificationNo);
        centres.insert(a.costCentreNo);
        // Every asset's classification and cost centre has a name.
        EXPECT_NE(c.classDescription[a.classificationNo - 1], " ") << a.assetCode;
        EXPECT_NE(c.costCentreName[a.costCentreNo - 1], " ") << a.assetCode;
        EXPECT_LE(a.description.size(), 40u) << a.assetCode;
        // At least one asset must have its serial number, location and supplier all filled.
        otherDetails |= !a.serialNumber.empty() && !a.location.empty() && !a.supplier.empty();
    }
    EXPECT_GE(classes.size(), 5u);
    EXPECT_GE(centres.size(), 4u);
    EXPECT_TRUE(otherDetails);
    EXPECT_FALSE(c.classGlCost[0].empty());
    EXPECT_GT(c.classTaxRate[0], 0);
}

// Checks the stored fields first, then the engine's tax results, so both the data and the figures
// reach each case.
TEST_F(DemoRegister, AssetsReachEveryCaseTheReportsTreatApart) {
    std::set<int> taxMethods, bookMethods, statuses;
    std::set<std::string> saleFlags;
    bool luxury = false, charge = false, lease = false, fullPrivate = false, partPrivate = false,
         cgtExempt = false;
    for (const Asset& a : assets) {
        taxMethods.insert(methodNumber(a.taxMethod));
        bookMethods.insert(methodNumber(a.bookMethod));
        saleFlags.insert(fileCode(a.saleFlag));
        // A luxury car counts only with a positive limit below its tax cost, so the limit actually
        // cuts the depreciable cost.
        luxury |= a.luxuryFlag == YesNo::Yes && a.luxuryLimit > 0 && a.taxCost > a.luxuryLimit;
        charge |= a.balancingCharge > 0;
        // A lease transfer counts only with a book original WDV above 0 and below the book cost.
        lease |= a.leaseTransferFlag == YesNo::Yes && a.bookOriginalWdv > 0 &&
                 a.bookOriginalWdv < a.bookCost;
        fullPrivate |= a.privateUsePercent == 100;
        partPrivate |= a.privateUsePercent > 0 && a.privateUsePercent < 100;
        cgtExempt |= a.cgtExemptFlag == YesNo::Yes;
    }
    // Methods 1 to 4 must each appear in both books.
    EXPECT_EQ(taxMethods, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(bookMethods, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(saleFlags, (std::set<std::string>{"X", "N", "Y"}));
    EXPECT_TRUE(luxury);
    EXPECT_TRUE(charge);
    EXPECT_TRUE(lease);
    EXPECT_TRUE(fullPrivate);
    EXPECT_TRUE(partPrivate);
    EXPECT_TRUE(cgtExempt);

    const auto tax = yearResults(Book::Tax);
    double balancingApplied = 0, capitalGain = 0, loss = 0;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // All six period statuses, numbered 0 to 5, must turn up over the year.
        statuses.insert(statusNumber(tax[i].periodStatus));
        balancingApplied += tax[i].balancingChargeApplied;
        if (tax[i].saleProfitOrLoss < 0) loss += tax[i].saleProfitOrLoss;
        // A capital gain on an asset held well over twelve months.
        if (tax[i].capitalGain > 0 && assets[i].cgtExemptFlag == YesNo::No &&
            tax[i].saleDay - tax[i].acquisitionDay > 366)
            capitalGain += tax[i].capitalGain;
    }
    EXPECT_EQ(statuses, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_GT(balancingApplied, 0);
    EXPECT_GT(capitalGain, 0);
    EXPECT_LT(loss, 0);
}

TEST_F(DemoRegister, BalancingChargesOfSalesAndAdditionsAgree) {
    // Otherwise the tax schedule ends with a warning on a clean demo.
    const auto tax = yearResults(Book::Tax);
    double onSales = 0, onAdditions = 0;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // Balancing charges applied on sales with a charge are summed and compared against the
        // balancing charges entered on assets added in the year.
        if (assets[i].saleFlag == SaleFlag::SoldWithCharge)
            onSales += tax[i].balancingChargeApplied;
        if (tax[i].periodStatus == PeriodStatus::AddedInside ||
            tax[i].periodStatus == PeriodStatus::AddedAndSold)
            onAdditions += assets[i].balancingCharge;
    }
    EXPECT_GT(onSales, 0);
    // The two sums must agree to within a dollar.
    EXPECT_LT(std::abs(onSales - onAdditions), 1);
}

TEST_F(DemoRegister, BroughtForwardValuesAgreeWithTheEngineInBothBooks) {
    // Assets whose depreciation starts before the commencement date carry entered brought-forward
    // values.
    const std::int32_t commencement = dayNumber(settings.dates, entity->control.commencementDate);
    int broughtForward = 0;
    for (Book book : {Book::Tax, Book::BookValue}) {
        const auto results = yearResults(book);
        for (std::size_t i = 0; i < assets.size(); ++i) {
            if (results[i].depStartDay >= commencement) continue;
            ++broughtForward;
            // The engine's own figure at commencement may differ from the entered one by less than
            // 2.
            EXPECT_LT(std::abs(results[i].wdvDifference), 2.0f)
                << assets[i].assetCode << " book " << fileCode(book);
            const double entered =
                book == Book::Tax ? assets[i].taxOriginalWdv : assets[i].bookOriginalWdv;
            EXPECT_GT(entered, 0) << assets[i].assetCode; // a real value was entered
        }
    }
    // At least ten brought-forward assets per book, counted across both books.
    EXPECT_GE(broughtForward, 2 * 10);
}

TEST_F(DemoRegister, CpiFiguresCoverEveryQuarterFrom1985ToTheCurrentYear) {
    CpiTable table;
    ASSERT_EQ(readCpiTable(folder + "/SHCON.DAT", table).error, 0);
    for (int year = 1985; year <= 2027; ++year)
        for (int q = 0; q < 4; ++q) {
            // Rows are indexed from kCpiFirstYear and columns are quarters 0 to 3. Figures are
            // stored times 100, as the CPI table tests show with 320 stored as 32000, hence the
            // bound of kCpiLargestFigure times 100.
            const float v = table.rows[static_cast<std::size_t>(year - kCpiFirstYear)]
                                      [static_cast<std::size_t>(q)];
            EXPECT_GT(v, 0) << year << " Q" << q + 1;
            EXPECT_LE(v, kCpiLargestFigure * 100) << year << " Q" << q + 1;
        }
    // The 2011-12 reference period averages 100.
    const auto& fy2011 = table.rows[2011 - kCpiFirstYear];
    const auto& fy2012 = table.rows[2012 - kCpiFirstYear];
    // Quarters 3 and 4 of 2011 with quarters 1 and 2 of 2012 make the financial year. Dividing by
    // 400 averages the four quarters and removes the factor of 100.
    EXPECT_NEAR((fy2011[2] + fy2011[3] + fy2012[0] + fy2012[1]) / 400.0, 100.0, 0.5);
    EXPECT_FLOAT_EQ(fy2012[1], 10040);
    // Published figures, not estimates, before 2011: the first quarter, the
    // quarter at which indexation is frozen and the GST quarter.
    EXPECT_FLOAT_EQ(table.rows[1985 - kCpiFirstYear][0], 3790);
    EXPECT_FLOAT_EQ(table.rows[1999 - kCpiFirstYear][2], 6870);
    EXPECT_FLOAT_EQ(table.rows[2000 - kCpiFirstYear][2], 7290);
}

// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    // getline drops only the '\n', so the '\r' of a CRLF line end stays in the line and is caught
    // by the test below. A final line without a line end is still returned.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(DemoRegister, ExerciseTextMatchesTheInstalledFileAndItsReadingRules) {
    // The shared file is found relative to this source file's own path, so the test needs the
    // source tree where it was built.
    const std::filesystem::path share =
        std::filesystem::path(__FILE__).parent_path() / "../../../share/vdfam.txt";
    // The installed file and the text built into the program must be identical, and so must the
    // copy the demo writer puts in the folder.
    EXPECT_EQ(readFileBytes(share.string()), familiarisationText())
        << "share/vdfam.txt and src/core/demo/familiarisation_text.cpp differ";
    EXPECT_EQ(readFileBytes(folder + "/" + kFamiliarisationFileName), familiarisationText());

    int pageBreaks = 0;
    for (const std::string& line : linesOf(familiarisationText())) {
        EXPECT_LE(line.size(), 85u) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos);
        // A form feed counts only as a line's first character.
        EXPECT_EQ(line.find('\f', 1), std::string::npos) << line;
        // A page break is a form feed as a line's first character, and at least five are required.
        if (!line.empty() && line[0] == '\f') ++pageBreaks;
    }
    EXPECT_GE(pageBreaks, 5);
}

// Each case gives a date order, today's date in that order, and the 1 July starting the financial
// year that holds today. 30 June 2026 is still in the year from 2025, 1 July 2026 starts the 2026
// year, and 15 March 2027 in month-first order belongs to the year from July 2026.
TEST(DemoYear, TheFinancialYearHoldingTodayInEveryDateOrder) {
    struct Case {
        int order;
        const char* today;
        int yearStart;
        const char* yearStartText;
    };
    const Case cases[] = {
        {0, "30/06/2026", 2025, "01/07/2025"},
        {0, "01/07/2026", 2026, "01/07/2026"},
        {1, "03/15/2027", 2026, "07/01/2026"},
        {2, "2026/12/31", 2026, "2026/07/01"},
    };
    for (const Case& c : cases) {
        // Order numbers 0, 1 and 2 are day-first, month-first and year-first.
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(c.order));
        EXPECT_EQ(demoYearStart(dates, c.today), c.yearStart) << c.today;
        EXPECT_EQ(demoControl(dates, c.yearStart).yearStartDate, c.yearStartText);
    }
}

// Repeats opening and checking with year-first dates, where today, 2027/03/15, falls in the year
// ending 2027/06/30.
TEST(DemoOrder, AYearFirstDemoOpensAndChecksClean) {
    test::TempDir dir;
    Settings settings;
    settings.dates = DateSettings::forOrder(DateOrder::YearFirst);
    settings.todayText = "2027/03/15";
    ASSERT_TRUE(writeDemoWorkDirectory(settings, dir.path()));
    settings.workDirectory = dir.path();
    Entity entity(settings);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(openEntityForWork(entity, kDemoEntityCode, "", prompter));
    EXPECT_EQ(entity.control.yearEndDate, "2027/06/30");
    SystemTestResult r;
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_EQ(r.statusText, kSystemCheckOk);
    // Sale dates read back as dates of the current year.
    ASSERT_TRUE(entity.openEntityFiles());
    int soldThisYear = 0;
    for (int n = 1; n <= entity.control.recordCount; ++n) {
        Asset a;
        ASSERT_TRUE(entity.GetRecord(n, a));
        // rfind from position 0 tests only for a prefix. Unsold assets are skipped, and at least
        // four sales must be dated in 2026.
        if (a.saleFlag != SaleFlag::NotSold && a.saleDate.rfind("2026/", 0) == 0) ++soldThisYear;
    }
    EXPECT_GE(soldThisYear, 4);
}

} // namespace
} // namespace vardelin
