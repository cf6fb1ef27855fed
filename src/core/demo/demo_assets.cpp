/*
 * Builds the demonstration asset list in code rather than reading it from a file. A Builder holds
 * the date settings and the year the financial year starts in. It turns years-back offsets into
 * display dates and appends assets to a vector it owns. add returns a reference to the stored
 * element, so callers can set more fields; sold and details fill the disposal and descriptive
 * fields on that same reference and return it for chaining. demoAssets builds the assets in groups
 * by when each was bought, then moves the vector out with take.
 */
#include "demo/demo_assets.h"

#include "engine/car_limits.h"
#include "foundation/dates.h"

#include <iterator>
#include <string>

namespace vardelin {
namespace {

// Short aliases that keep the long add calls to a readable width.
constexpr Method kPrimeCost = Method::PrimeCost, kDiminishing = Method::DiminishingValue,
                 kNone = Method::None, kWrittenOff = Method::WrittenOff;

// Classifications and cost centres as numbered in the demo control file.
enum Class : std::int16_t {
    // kPlant is 1 and each following enumerator counts up by one, so kComputers is 4 and kLand is
    // 8.
    kPlant = 1,
    kVehicles,
    kFurniture,
    kComputers,
    kBuildings,
    kLeasehold,
    kSmallTools,
    kLand
};
// Numbered 1 to 5 in order, e.g. kWorkshop is 3 and kAdmin is 5.
enum CostCentre : std::int16_t { kHeadOffice = 1, kWarehouse, kWorkshop, kSales, kAdmin };

class Builder {
public:
    Builder(const DateSettings& dates, int yearStart) : dates_(dates), year_(yearStart) {
        // demoAssets adds 40 assets, under this reserve, so no push_back reallocates and the
        // references it keeps in lathe, car, director, leased, sedan and booth stay valid; adding
        // more than 64 would leave them dangling.
        assets_.reserve(64); // callers hold the last asset while they finish it
    }

    // A date `yearsBack` financial-year starts before the current one, e.g.
    // on(15, 3, 8) is 15 March of the calendar year `yearStart` - 8.
    std::string on(int day, int month, int yearsBack) const {
        // For example, with yearStart 2024, on(15, 3, 8) formats 2016-03-15. A negative yearsBack
        // gives a later year: on(1, 8, -1) is 1 August 2025.
        return formatDate({year_ - yearsBack, month, day}, dates_.displayDateFormat);
    }

    // The acquisition date also becomes both depreciation dates, the cost goes into both books,
    // and the unit count is 1. Other fields keep their Asset defaults. The returned reference is
    // to the element in the vector, not the local copy, so later edits reach the list.
    Asset& add(const char* code, const char* description, Class cls, CostCentre centre,
               const std::string& acquired, double cost, Method taxMethod, float taxRate,
               Method bookMethod, float bookRate) {
        Asset a;
        a.assetCode = code;
        a.description = description;
        a.classificationNo = cls;
        a.costCentreNo = centre;
        a.acquisitionDate = a.taxDepreciationDate = a.bookDepreciationDate = acquired;
        a.taxCost = a.bookCost = cost;
        a.taxMethod = taxMethod;
        a.bookMethod = bookMethod;
        a.taxRate = taxRate;
        a.bookRate = bookRate;
        a.numberOfUnits = 1;
        assets_.push_back(a);
        return assets_.back();
    }

    // The flag defaults to Sold; only PLT007 passes SoldWithCharge. The asset is returned so the
    // call can be wrapped in details or followed by a field assignment.
    Asset& sold(Asset& a, const std::string& date, float price, SaleFlag flag = SaleFlag::Sold) {
        a.saleDate = date;
        a.salePrice = price;
        a.saleFlag = flag;
        return a;
    }

    // Leaves the builder's vector moved-from, so this is called once, after the last add.
    std::vector<Asset> take() { return std::move(assets_); }

private:
    // Held by reference, so the DateSettings passed in must outlive the builder; in demoAssets
    // that is the caller's argument.
    const DateSettings& dates_;
    int year_;
    std::vector<Asset> assets_;
};

// Any field not passed is set to an empty text. The warranty text goes into otherDetails1 and the
// responsible officer into otherDetails2.
Asset& details(Asset& a, const char* serial, const char* location, const char* supplier,
               const char* insurance = "", const std::string& warranty = "",
               const char* officer = "") {
    a.serialNumber = serial;
    a.location = location;
    a.supplier = supplier;
    a.insuranceDetails = insurance;
    a.otherDetails1 = warranty;
    a.otherDetails2 = officer;
    return a;
}

} // namespace

std::vector<Asset> demoAssets(const DateSettings& dates, int yearStart) {
    Builder b(dates, yearStart);
    // With y = 0, b.on(d, m, y) falls in the calendar year yearStart itself. Only months from July
    // onwards are inside the current financial year.
    const int y = 0; // the calendar year the current financial year starts in

    // Held before the commencement date (five years back): brought forward.
    details(b.add("PLT001", "Forklift Toyota 8FG25 2.5t", kPlant, kWarehouse, b.on(15, 3, 8), 38500,
                  kDiminishing, 20, kPrimeCost, 10),
            "8FG25-40127", "Warehouse dock", "Toyota Material Handling", "Allianz 55-10293", "",
            "Warehouse Manager");
    b.add("PLT002", "Pallet racking - Bay A", kPlant, kWarehouse, b.on(1, 9, 7), 12400, kPrimeCost,
          10, kPrimeCost, 10);
    details(b.add("PLT003", "Air compressor 10hp", kPlant, kWorkshop, b.on(20, 11, 6), 6850,
                  kDiminishing, 20, kPrimeCost, 10),
            "AC10-2291", "Workshop", "Atlas Air Supplies");
    // Sold this year above its written-down value, balancing charge applied.
    details(b.sold(b.add("PLT007", "Excavator Kubota KX080", kPlant, kWorkshop, b.on(3, 3, 6),
                         95000, kDiminishing, 20, kPrimeCost, 10),
                   b.on(14, 9, y), 68000, SaleFlag::SoldWithCharge),
            "KX080-18833", "Yard", "Kubota Earthmoving Sales");
    // The trailing assignment sets the private-use share on the reference that details returns.
    details(b.add("MV001", "Ford Ranger XLT utility", kVehicles, kWorkshop, b.on(5, 2, 7), 48900,
                  kDiminishing, 25, kPrimeCost, 20),
            "MNACMFE90HW1234", "Workshop", "Metro Ford", "QBE motor 77102", "", "Workshop Foreman")
        .privateUsePercent = 20;
    // Overrides the single unit that add set.
    b.add("FUR001", "Boardroom table and 10 chairs", kFurniture, kHeadOffice, b.on(10, 6, 9), 9200,
          kDiminishing, 15, kPrimeCost, 10)
        .numberOfUnits = 11;
    details(b.add("FUR002", "Reception desk", kFurniture, kHeadOffice, b.on(3, 4, 6), 4300,
                  kDiminishing, 15, kPrimeCost, 10),
            "", "Reception", "Office Interiors Co");
    // Scrapped this year for nothing.
    b.sold(b.add("FUR005", "Waiting room chairs x6", kFurniture, kHeadOffice, b.on(12, 12, 10),
                 1800, kDiminishing, 15, kPrimeCost, 10),
           b.on(31, 10, y), 0)
        .numberOfUnits = 6;
    details(b.add("BLD001", "Warehouse building - Lot 4", kBuildings, kWarehouse, b.on(1, 10, 12),
                  420000, kPrimeCost, 2.5f, kPrimeCost, 2.5f),
            "Lot 4 DP 20411", "Lot 4 Industrial Estate", "Coastline Builders", "CGU ISR 90331");
    // Held for years and sold above cost: a capital gain.
    details(b.sold(b.add("BLD003", "Storage shed - Lot 9", kBuildings, kWarehouse, b.on(20, 5, 10),
                         85000, kPrimeCost, 2.5f, kPrimeCost, 2.5f),
                   b.on(28, 11, y), 125000),
            "Lot 9 DP 20411", "Lot 9 Industrial Estate", "Coastline Builders");
    // Land is not depreciated in either book, so both methods are None with a zero rate.
    details(b.add("LND001", "Land - Lot 4 Industrial Estate", kLand, kWarehouse, b.on(1, 10, 12),
                  310000, kNone, 0, kNone, 0),
            "Lot 4 DP 20411", "Lot 4 Industrial Estate", "");
    details(b.add("CMP001", "File server Dell PowerEdge", kComputers, kHeadOffice, b.on(12, 8, 6),
                  7800, kDiminishing, 50, kPrimeCost, 33.33f),
            "DL-PE-7XK2Q1", "Server room", "Dell Australia", "", "", "IT Coordinator");
    b.add("LHI001", "Office fitout - Level 2", kLeasehold, kHeadOffice, b.on(1, 2, 6), 56000,
          kPrimeCost, 10, kPrimeCost, 10);
    b.add("SGN001", "Illuminated roadside sign", kLeasehold, kSales, b.on(16, 7, 7), 14500,
          kDiminishing, 15, kDiminishing, 15);

    // Bought after the commencement date, before this year.
    Asset& lathe = b.add("PLT004", "CNC lathe Haas ST-20", kPlant, kWorkshop, b.on(14, 5, 3), 86000,
                         kDiminishing, 20, kPrimeCost, 10);
    // Depreciation in both books starts on 1 June three years back, about a fortnight after the 14
    // May purchase.
    lathe.taxDepreciationDate = lathe.bookDepreciationDate = b.on(1, 6, 3); // installed later
    details(lathe, "HAAS-ST20-3310", "Workshop bay 2", "Haas Factory Outlet", "Allianz 55-10293",
            b.on(14, 5, 1), "Workshop Foreman");
    b.add("PLT005", "Pressure washer", kPlant, kWorkshop, b.on(2, 12, 2), 2450, kDiminishing, 20,
          kPrimeCost, 10);
    // Sold last year: left out of this year's reports.
    b.sold(b.add("PLT010", "Bobcat S570 skid steer loader", kPlant, kWorkshop, b.on(11, 4, 4),
                 58000, kDiminishing, 20, kPrimeCost, 10),
           b.on(28, 1, y), 52000);
    // PLT010 above was sold on 28 January of yearStart. That is before the 1 July start of the
    // current year, so it falls in the previous financial year.
    b.add("PLT009", "Generator 20kVA", kPlant, kWorkshop, b.on(6, 6, 1), 14200, kDiminishing, 20,
          kPrimeCost, 10);
    Asset& car = b.add("MV002", "Toyota LandCruiser 300 GXL", kVehicles, kHeadOffice,
                       b.on(18, 8, 2), 98500, kDiminishing, 25, kPrimeCost, 20);
    car.luxuryFlag = YesNo::Yes;
    // The car limit of the year it was bought in, from the table shipped with
    // the program; a demonstration run in a year the table does not reach yet
    // takes the latest figure known.
    const CarLimits& limits = installedCarLimits();
    // The income year yearStart - 2 is the calendar year of the 18 August purchase. If the table
    // has no figure for it, the latest figure is used; if it has none at all, the limit is 0.
    car.luxuryLimit = static_cast<float>(
        limits.forIncomeYear(yearStart - 2).value_or(limits.latest().value_or(0)));
    car.privateUsePercent = 35;
    car.cgtExemptFlag = YesNo::Yes;
    details(car, "JTMHV01J804123456", "Head office car park", "City Toyota", "QBE motor 77103", "",
            "Managing Director");
    b.add("MV003", "Isuzu NPR 45-155 truck", kVehicles, kWarehouse, b.on(9, 3, 4), 74000,
          kDiminishing, 25, kDiminishing, 25);
    Asset& director = b.add("MV004", "Mazda CX-9 (director's car)", kVehicles, kAdmin,
                            b.on(1, 5, 3), 56000, kDiminishing, 25, kPrimeCost, 20);
    director.privateUsePercent = 100;
    director.cgtExemptFlag = YesNo::Yes;
    // Taken over at the end of a finance lease: the book register starts
    // from the lease's written-down value, the tax one from the residual paid.
    Asset& leased = b.add("MV005", "Hino 300 tipper - ex lease", kVehicles, kWorkshop,
                          b.on(1, 11, 1), 38000, kDiminishing, 25, kPrimeCost, 20);
    leased.leaseTransferFlag = YesNo::Yes;
    // add put 38000 into both books; these two lines overwrite only the book side, leaving the tax
    // cost at the residual paid.
    leased.bookCost = 64000;
    leased.bookOriginalWdv = 41000;
    details(leased, "JHHUCS5H10K012345", "Workshop", "Hino Finance (lessor)", "QBE motor 77104");
    // b.sold returns the stored asset, so sedan can be changed after the call.
    Asset& sedan = b.sold(b.add("MV006", "Holden Commodore sedan", kVehicles, kSales,
                                b.on(12, 10, 4), 42000, kDiminishing, 25, kPrimeCost, 20),
                          b.on(30, 11, y), 9500);
    sedan.cgtExemptFlag = YesNo::Yes;
    b.add("CMP002", "Laptops x6", kComputers, kSales, b.on(22, 7, 1), 10800, kDiminishing, 50,
          kPrimeCost, 33.33f)
        .numberOfUnits = 6;
    // Bought on 30 January of yearStart, before that year's 1 July start. It therefore belongs to
    // the previous year, which is why it sits in this group despite y.
    b.add("CMP003", "Network switch and firewall", kComputers, kHeadOffice, b.on(30, 1, 0), 4650,
          kDiminishing, 50, kPrimeCost, 33.33f);
    b.add("CMP004", "Accounting software licence", kComputers, kAdmin, b.on(1, 7, 2), 6200,
          kPrimeCost, 25, kPrimeCost, 25);
    // Sold on 15 August of yearStart, inside the current year; the unit count is set on the
    // reference that sold returns.
    b.sold(b.add("CMP005", "Desktop PCs x8", kComputers, kAdmin, b.on(14, 3, 3), 12800,
                 kDiminishing, 50, kPrimeCost, 33.33f),
           b.on(15, 8, y), 400)
        .numberOfUnits = 8;
    b.add("FUR003", "Workstations x12", kFurniture, kAdmin, b.on(15, 9, 3), 21600, kDiminishing, 15,
          kPrimeCost, 10)
        .numberOfUnits = 12;
    details(b.add("FUR004", "Compactus filing system", kFurniture, kAdmin, b.on(4, 4, 2), 8900,
                  kDiminishing, 15, kPrimeCost, 10),
            "CP-88120", "Records room", "Storage Systems Pty Ltd");
    // Written off in year one in both books, so no rate is needed and it is given as 0.
    b.add("TLS001", "Workshop hand tool set", kSmallTools, kWorkshop, b.on(20, 9, 1), 950,
          kWrittenOff, 0, kWrittenOff, 0);
    b.add("BLD002", "Mezzanine floor - warehouse", kBuildings, kWarehouse, b.on(1, 3, 2), 65000,
          kPrimeCost, 2.5f, kPrimeCost, 2.5f);
    b.add("LHI002", "Showroom shopfit", kLeasehold, kSales, b.on(15, 10, 3), 38000, kPrimeCost, 10,
          kPrimeCost, 12.5f);

    // Bought this year.
    b.add("CMP006", "Laptops x4", kComputers, kSales, b.on(5, 8, y), 7200, kDiminishing, 50,
          kPrimeCost, 33.33f)
        .numberOfUnits = 4;
    details(b.add("PLT008", "Electric pallet jack", kPlant, kWarehouse, b.on(19, 9, y), 5400,
                  kDiminishing, 20, kPrimeCost, 10),
            "EPJ-20-55871", "Warehouse", "Toyota Material Handling", "", b.on(19, 9, -2));
    // Replaces PLT007: that sale's balancing charge is rolled over against
    // this cost (the amount is the engine's, filled in by the caller).
    details(b.add("PLT006", "Excavator Komatsu PC88 (replacement)", kPlant, kWorkshop,
                  b.on(10, 10, y), 124000, kDiminishing, 20, kPrimeCost, 10),
            "PC88MR-11-4410", "Yard", "Komatsu Australia", "Allianz 55-10293")
        .balancingTransferCode = "PLT007";
    b.add("FUR006", "Breakout area furniture", kFurniture, kHeadOffice, b.on(3, 10, y), 6300,
          kDiminishing, 15, kPrimeCost, 10);
    details(b.add("MV008", "Toyota HiLux SR5 utility", kVehicles, kSales, b.on(1, 11, y), 61500,
                  kDiminishing, 25, kPrimeCost, 20),
            "MR0HA3CD100654321", "Sales", "City Toyota", "QBE motor 77105", "", "Sales Manager")
        .privateUsePercent = 15;
    b.add("TLS002", "Cordless tool kit", kSmallTools, kWorkshop, b.on(12, 8, y), 880, kWrittenOff,
          0, kWrittenOff, 0);
    // Bought and stolen in the same year; the insurer paid out.
    b.sold(b.add("CMP007", "Tablet - sales (stolen)", kComputers, kSales, b.on(4, 7, y), 1400,
                 kDiminishing, 50, kPrimeCost, 33.33f),
           b.on(25, 11, y), 900);
    // Bought this year but not in use until next year.
    Asset& booth = b.add("PLT011", "Spray booth - awaiting commissioning", kPlant, kWorkshop,
                         b.on(20, 11, y), 27500, kDiminishing, 20, kPrimeCost, 10);
    // Depreciation in both books starts on 1 August of yearStart + 1, after the 1 July start of
    // the following financial year.
    booth.taxDepreciationDate = booth.bookDepreciationDate = b.on(1, 8, -1);
    // Hands the whole list to the caller and empties the builder.
    return b.take();
}

} // namespace vardelin
