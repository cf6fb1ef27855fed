/*
 * Builds a demonstration work directory from scratch. It takes the financial year from the
 * settings' today text (or the system date), fills a Control for the DEMO entity and creates and
 * opens that entity. It then prepares the demonstration assets with the depreciation engine before
 * adding them, and finally writes the CPI table and the familiarisation text beside it. The engine
 * helpers read entity.control, so they run only after createEntity has stored the control. The
 * first failing step's Status is returned, and files written before it stay in place.
 */
#include "demo/demo_register.h"

#include "demo/demo_assets.h"
#include "demo/demo_cpi.h"
#include "demo/familiarisation_text.h"
#include "engine/car_limits.h"
#include "engine/depreciation.h"
#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/prompter.h"
#include "store/asset_protocols.h"
#include "store/entity.h"
#include "store/entity_session.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vardelin {
namespace {

// Commencement falls this many years before the current year start; for yearStart 2024 it is 1
// July 2019.
constexpr int kYearsSinceCommencement = 5;

// Pairs a file error code with its message text, so every file failure here reports the same way.
Status fileFailure(int error) {
    return Status::failure(error, fileErrorText(error));
}

// Rates are percentages; entry i of kClasses becomes classification i of the control.
struct ClassSetup {
    const char* description;
    const char* glCost;
    const char* glDepreciation;
    double taxRate, bookRate;
};

// The array order is the classification index, so reordering entries moves rates and ledger codes
// between classifications.
constexpr ClassSetup kClasses[] = {
    {"Plant & Equipment", "1-2100", "1-2105", 20, 10},
    {"Motor Vehicles", "1-2200", "1-2205", 25, 20},
    {"Furniture & Fittings", "1-2300", "1-2305", 15, 10},
    {"Computer Equipment", "1-2400", "1-2405", 50, 33.33},
    {"Buildings", "1-2500", "1-2505", 2.5, 2.5},
    {"Leasehold Improvements", "1-2600", "1-2605", 10, 10},
    {"Small Tools", "1-2700", "1-2705", 0, 0},
    {"Land", "1-2800", "1-2805", 0, 0},
};

constexpr const char* kCostCentres[] = {"Head Office", "Warehouse", "Workshop", "Sales",
                                        "Administration"};

// Rounds half away from zero to two decimals: 123.456 becomes 12345.6, rounds to 12346, then
// 123.46.
double toCents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The original WDV at the commencement date that the engine itself arrives
// at, so the brought-forward check finds no difference. With the entered
// WDV at 0 the difference is exactly the WDV the engine calculates, negated.
void fillBroughtForward(Asset& asset, const Control& control, const DateSettings& dates) {
    // Uses a copy with rounding switched off, so the stored WDV comes from the unrounded
    // calculation while the entity's own control keeps rounding on.
    Control exact = control;
    exact.roundingFlag = YesNo::No;
    DepreciationEngine engine(dates);
    // The engine works over the whole financial year, the same range setYearRange gives it.
    engine.periodStartDate = control.yearStartDate;
    engine.periodEndDate = control.yearEndDate;
    const std::int32_t commencement = dayNumber(dates, control.commencementDate);
    // Only an asset depreciated from before commencement needs a brought-forward WDV; any other
    // keeps the value demoAssets gave it.
    if (dayNumber(dates, asset.taxDepreciationDate) < commencement) {
        Asset probe = asset;
        // With the entered WDV at 0 the difference is the calculated WDV negated: an engine WDV of
        // 4321.50 gives −4321.50, which is stored as 4321.50.
        probe.taxOriginalWdv = 0;
        engine.calculateDepreciation(Book::Tax, kModeNormal, probe, exact);
        asset.taxOriginalWdv = toCents(-engine.result.wdvDifference);
    }
    if (dayNumber(dates, asset.bookDepreciationDate) < commencement) {
        Asset probe = asset;
        probe.bookOriginalWdv = 0;
        // The book WDV is found independently, with its own date and method, so the two registers
        // can differ.
        engine.calculateDepreciation(Book::BookValue, kModeNormal, probe, exact);
        asset.bookOriginalWdv = toCents(-engine.result.wdvDifference);
    }
}

// A replacement asset takes over the balancing charge the engine applies to
// the sale of the asset its transfer code names, so the charges of sales and
// of additions agree.
void fillRolledOverCharges(std::vector<Asset>& assets, const Control& control,
                           const DateSettings& dates) {
    // This engine uses the entity's control unchanged, rounding included, so the charge matches
    // what the engine will report for the sale.
    DepreciationEngine engine(dates);
    engine.periodStartDate = control.yearStartDate;
    engine.periodEndDate = control.yearEndDate;
    // Each replacement scans the whole list; if several sold assets carried the same code, the
    // last match would set the charge.
    for (Asset& replacement : assets) {
        if (replacement.balancingTransferCode.empty()) continue;
        for (const Asset& sold : assets)
            if (sold.assetCode == replacement.balancingTransferCode &&
                sold.saleFlag == SaleFlag::SoldWithCharge) {
                // calculateDepreciation takes a modifiable asset while `sold` is const, so a copy
                // is passed.
                Asset probe = sold;
                engine.calculateDepreciation(Book::Tax, kModeNormal, probe, control);
                replacement.balancingCharge =
                    static_cast<float>(engine.result.balancingChargeApplied);
            }
    }
}

// Returns the year and sets `month` from the system clock's date, which is the UTC calendar date,
// not the local one.
int systemYearAndMonth(int& month) {
    const auto today = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    month = static_cast<int>(static_cast<unsigned>(today.month()));
    return static_cast<int>(today.year());
}

} // namespace

// Examples: 15 March 2025 gives month 3, below 7, so 2024; 1 July 2025 gives 2025.
int demoYearStart(const DateSettings& dates, const std::string& todayText) {
    int year = 0, month = 0;
    if (auto today = parseDate(dates, todayText)) {
        year = today->year;
        month = today->month;
    } else {
        year = systemYearAndMonth(month);
    }
    return month >= 7 ? year : year - 1;
}

// Builds dates as text in the entity's display format, so the same control works for any
// configured date order.
Control demoControl(const DateSettings& dates, int yearStart) {
    auto date = [&](int day, int month, int year) {
        return formatDate({year, month, day}, dates.displayDateFormat);
    };
    Control c = newEntityControl();
    c.registerTitle = "Demonstration Pty Ltd";
    c.taxFileNumber = "123 456 782";
    // With yearStart 2024: commencement 1 July 2019, year and current period 1 July 2024 to 30
    // June 2025.
    c.commencementDate = date(1, 7, yearStart - kYearsSinceCommencement);
    c.yearStartDate = c.currentPeriodStart = date(1, 7, yearStart);
    c.yearEndDate = c.currentPeriodEnd = date(30, 6, yearStart + 1);
    c.registerType = RegisterType::TaxAndBook;
    c.searchEnabled = 1;
    c.optionalDataInput = YesNo::Yes;
    // As for any new entity, the car limit of its year; for a year the table
    // does not reach yet, the latest figure known.
    const CarLimits& limits = installedCarLimits();
    // Falls back to the latest known limit, and to 0 only when the table holds no limit at all.
    c.entityLuxuryLimit =
        proposedEntityCarLimit(limits, c, dates).value_or(limits.latest().value_or(0));
    c.roundingFlag = YesNo::Yes;
    c.costCentresActive = YesNo::Yes;
    c.glDepreciation = "6-1200";
    c.glProfitIncome = "4-8100";
    c.glProfitCapital = "4-8200";
    c.glLossExpense = "6-8100";
    for (std::size_t i = 0; i < std::size(kClasses); ++i) {
        c.classDescription[i] = kClasses[i].description;
        c.classGlCost[i] = kClasses[i].glCost;
        c.classGlDep[i] = kClasses[i].glDepreciation;
        c.classTaxRate[i] = kClasses[i].taxRate;
        c.classBookRate[i] = kClasses[i].bookRate;
    }
    for (std::size_t i = 0; i < std::size(kCostCentres); ++i) c.costCentreName[i] = kCostCentres[i];
    // Indices 5 and 6 are set alone, and the labels match the warranty date and responsible
    // officer that the familiarisation text mentions.
    c.otherDetailLabel[5] = "Warranty Expiry";
    c.otherDetailLabel[6] = "Responsible Officer";
    // Report defaults that show the most on a first run.
    c.printReconciliation = YesNo::Yes;
    c.includeAssetCodes = YesNo::Yes;
    c.includeSubTotals = YesNo::Yes;
    return c;
}

// The caller's settings are left untouched; a local copy points the work and program folders at
// `folder`.
Status writeDemoWorkDirectory(const Settings& settings, const std::string& folder) {
    std::error_code ec;
    // The error from creating the folders is ignored; whether the path is a directory afterwards
    // decides success.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return fileFailure(errors::pathNotFound);

    Settings local = settings;
    local.workDirectory = folder;
    // The trailing slash lets the file names below be appended directly.
    local.programFolder = withTrailingSlash(folder);
    const DateSettings& dates = local.dates;
    const int yearStart = demoYearStart(dates, settings.todayText);
    const Control control = demoControl(dates, yearStart);

    Entity entity(local);
    // Fails when the folder already holds DEMO, and returns before any asset or file is written.
    if (Status s = createEntity(entity, kDemoEntityCode, control); !s) return s;
    if (Status s = entity.openEntityFiles(); !s) return s;
    // Adding assets through a silent prompter means no question can interrupt the build.
    SilentPrompter quiet;
    std::vector<Asset> assets = demoAssets(dates, yearStart);
    // Brought-forward WDVs are filled first, so the sold assets probed for rolled-over charges
    // already carry them.
    for (Asset& asset : assets) fillBroughtForward(asset, entity.control, dates);
    fillRolledOverCharges(assets, entity.control, dates);
    for (Asset& asset : assets) {
        // On failure the entity is released and the add failure is returned; any release error is
        // ignored in its favour.
        if (Status s = addAsset(entity, asset, quiet); !s) {
            (void)entity.releaseEntity();
            return s;
        }
    }
    if (Status s = entity.releaseEntity(); !s) return s;

    // The CPI table runs through yearStart + 1, the calendar year in which the financial year
    // ends.
    if (Status s = writeCpiTable(local.programFolder + "SHCON.DAT", demoCpiTable(yearStart + 1));
        !s)
        return s;
    if (int error = writeFileAtomically(local.programFolder + kFamiliarisationFileName,
                                        familiarisationText());
        error != 0)
        return fileFailure(error);
    return Status::success();
}

} // namespace vardelin
