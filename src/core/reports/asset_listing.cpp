/*
 * Generates List Assets and the Other Details Report as a SweepingGenerator. setup fixes the line
 * width. start fills section 1's header lines, starts the group tracking and begins the sweep.
 * Each asset the sweep delivers comes to processAsset, which counts it with the groups and drops
 * it when sold assets are not wanted. Otherwise it writes either a list line with an optional
 * detail block, or one other-details line. Columns are placed with placeAt into blank lines of
 * fixed width that match the header text.
 */
#include "reports/asset_listing.h"

#include "reports/generator_errors.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "reports/asset_listing_text.h"
#include "reports/schedule_layout.h"

#include <algorithm>
#include <array>

namespace vardelin {
namespace {

// This is the step passed to formatAmount for amounts shown to the cent.
constexpr double kCent = 0.01;
constexpr int kListWidth = 79;
constexpr int kOtherDetailsWidth = 110;
// Each rule is two characters shorter than its report's line width.
constexpr int kListRuleWidth = 77;
constexpr int kOtherDetailsRuleWidth = 108;

// The index is options.otherDetailChoice, 0 to 6, the same order as the switch in
// otherDetailsLine.
constexpr std::array<const char*, 7> kOtherDetailHeadings{
    "Serial Number",     "Asset Location",    "Supplier",        "Insurer",
    "Other Details (1)", "Other Details (2)", "Number of Units",
};

// Every text is ten characters, right-aligned, so the rate after it keeps its column. An unknown
// method gives ten blanks.
const char* methodText(Method method) {
    switch (method) {
    case Method::PrimeCost:
        return "     Prime";
    case Method::DiminishingValue:
        return "     Dimin";
    case Method::None:
        return "      None";
    case Method::WrittenOff:
        return "  W/O Yr 1";
    default:
        return "          ";
    }
}

// Group numbers count from 1, so number 3 reads names[2]. Zero or a number past the list gives
// empty text, and the line then shows "()".
std::string groupName(const auto& names, int number) {
    if (number >= 1 && number <= static_cast<int>(names.size()))
        return names[static_cast<std::size_t>(number - 1)];
    return {};
}

// Eleven blanks put the detail lines under the description column, which starts at column 12.
const std::string kIndent(11, ' ');

} // namespace

AssetListingGenerator::AssetListingGenerator(ReportContext& context, ReportNo reportNo)
    : SweepingGenerator(context), reportNo_(reportNo) {}

void AssetListingGenerator::setup(PageBuffer& buffer) {
    buffer.lineWidth = buffer.selectionAccepted ? reportLineWidth(reportNo_) : -1;
    buffer.frozenWidth = 42;
}

void AssetListingGenerator::fillHeaders(PageBuffer& buffer) const {
    const ReportOptions& options = context_.options;
    const std::string& today = context_.settings.todayText;
    const int lineWidth = buffer.lineWidth;
    const bool list = reportNo_ == ReportNo::ListAssets;

    std::vector<std::string>& one = buffer.headerLines[1];
    // There are seven lines: fillTitleLines fills the first two, and the rest are set below.
    one.assign(7, std::string());
    fillTitleLines(one, context_.entity.control.registerTitle, lineWidth);
    one[2] = centreText((list ? "LIST ASSETS AS AT " : "OTHER DETAILS REPORT AS AT ") + today,
                        lineWidth);
    one[3] = "Register - " + context_.entity.entityCode;
    if (options.reportShowTodaysDate == YesNo::Yes) one[3] += "  (Printed on " + today + ")";
    one[4] = "Asset";
    if (list) {
        one[5] = "Code       Asset Description";
        one[6] = std::string(kListRuleWidth, '=');
    } else {
        // A choice out of range is held to the nearest one, so 9 shows Number of Units and -1
        // shows Serial Number.
        const int choice = std::clamp(options.otherDetailChoice, 0, 6);
        one[5] = std::string("Code       Asset Description                    Aquistion Date    "
                             "Cost Price  ") +
                 kOtherDetailHeadings[static_cast<std::size_t>(choice)];
        one[6] = std::string(kOtherDetailsRuleWidth, '=');
    }
    // Section 2 has no header lines.
    buffer.headerLines[2].clear();
}

void AssetListingGenerator::start(PageBuffer& buffer) {
    fillHeaders(buffer);
    buffer.section = 1;
    // The groups start before the sweep so that the first asset delivered is counted against them.
    groups_.start(context_.entity.control, context_.options, buffer.screenMode);
    startSweep(context_.options, buffer);
}

void AssetListingGenerator::processAsset(Asset& asset) {
    // It is counted as delivered before the sold filter, but as shown only after its lines are
    // written, so the two counts can differ.
    groups_.assetDelivered();
    // A sale date giving a day number above 0 counts as sold.
    if (!context_.options.includeSoldAssets &&
        dayNumber(context_.settings.dates, asset.saleDate) > 0)
        return;
    // This may write group headings through this object as the GroupWriter; closeGroup writes
    // nothing.
    groups_.beforeAsset(asset, *this);
    if (reportNo_ == ReportNo::ListAssets) {
        listLine(asset);
        if (!context_.options.summaryListOnly) detailBlock(asset);
    } else {
        otherDetailsLine(asset);
    }
    groups_.assetShown();
}

void AssetListingGenerator::listLine(const Asset& asset) {
    // The code goes at column 2 and the description at column 12, under "Code" and "Asset
    // Description".
    std::string line(kListWidth, ' ');
    placeAt(line, 2, asset.assetCode);
    placeAt(line, 12, asset.description);
    writeLine(line);
}

void AssetListingGenerator::detailBlock(const Asset& asset) {
    const Control& control = context_.entity.control;
    std::string line = kIndent + "Acquisition date: " + asset.acquisitionDate;
    if (asset.leaseTransferFlag == YesNo::Yes) line += "     Asset Transferred from Lease";
    writeLine(line);
    line = kIndent + "Private use    - " + formatAmount(asset.privateUsePercent, 5, kCent) + "%";
    if (asset.cgtExemptFlag == YesNo::Yes) line += " | Capital gains on sale are tax exempt";
    writeLine(line);
    // The cost centre line appears only when the register uses cost centres.
    if (control.costCentresActive == YesNo::Yes)
        writeLine(kIndent + "Cost Centre    - " + formatAmount(asset.costCentreNo, -2, kCent) +
                  " (" + groupName(control.costCentreName, asset.costCentreNo) + ")");
    writeLine(kIndent + "Classification - " + formatAmount(asset.classificationNo, -2, kCent) +
              " (" + groupName(control.classDescription, asset.classificationNo) + ")");
    // Balancing charge and luxury lines appear only when they apply to this asset.
    if (asset.balancingCharge != 0)
        writeLine(kIndent + "Balancing Charges - " +
                  formatAmount(asset.balancingCharge, 10, kCent) + "   Transfer Code  - " +
                  asset.balancingTransferCode);
    if (asset.luxuryFlag == YesNo::Yes)
        writeLine(kIndent + "Luxury Item Depreciation Base Limited to - " +
                  formatAmount(asset.luxuryLimit, 10, kCent));

    const std::string headingIndent(20, ' ');
    writeLine(headingIndent + "Depr      Original       Opening      Depr    Depr");
    writeLine(headingIndent + "Date          Cost           WDV      Type    Rate(%)");
    writeLine(kIndent + std::string(60, '='));
    // The cost and WDV fields are 14 wide, the method 10 and the rate 8, to sit under the two
    // heading lines above.
    auto bookLine = [&](const char* label, const std::string& date, double cost, double wdv,
                        Method method, double rate) {
        writeLine(kIndent + label + date + formatAmount(cost, 14, kCent) +
                  formatAmount(wdv, 14, kCent) + methodText(method) + formatAmount(rate, 8, kCent));
    };
    // A register that keeps both books gets a TAX line followed by a B/V line.
    if (keepsTax(control.registerType))
        bookLine("TAX: ", asset.taxDepreciationDate, asset.taxCost, asset.taxOriginalWdv,
                 asset.taxMethod, asset.taxRate);
    if (keepsBook(control.registerType))
        bookLine("B/V: ", asset.bookDepreciationDate, asset.bookCost, asset.bookOriginalWdv,
                 asset.bookMethod, asset.bookRate);

    // Any setting other than No shows the optional data.
    if (control.optionalDataInput != YesNo::No) {
        // Values pair by index with control.otherDetailLabel in this order, which puts the number
        // of units second, unlike the heading list.
        const std::array<std::string, 7> values{
            asset.serialNumber,     formatAmount(asset.numberOfUnits, 10, kCent),
            asset.location,         asset.supplier,
            asset.insuranceDetails, asset.otherDetails1,
            asset.otherDetails2,
        };
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Labels are overlaid on an 18-blank field from column 1, so the colons line up
            // whatever the label's length.
            std::string caption(18, ' ');
            overlayText(caption, control.otherDetailLabel[i], 1);
            writeLine(kIndent + caption + ": " + values[i]);
        }
    }
    writeLine(std::string(75, '-'));
}

void AssetListingGenerator::otherDetailsLine(const Asset& asset) {
    // The cost shown follows the book reportBook picks for the register type: book cost only when
    // it returns BookValue, tax cost otherwise.
    const bool bookValue =
        reportBook(context_.entity.control.registerType, Book::Tax) == Book::BookValue;
    std::string line(kOtherDetailsWidth, ' ');
    placeAt(line, 2, asset.assetCode);
    placeAt(line, 12, asset.description);
    placeAt(line, 53, asset.acquisitionDate);
    // Columns 53, 63 and 79 sit under "Aquistion Date", "Cost Price" and the chosen heading.
    placeAt(line, 63, formatAmount(bookValue ? asset.bookCost : asset.taxCost, 14, kCent));
    std::string detail;
    // As the heading: a choice out of range counts as the nearest one.
    switch (std::clamp(context_.options.otherDetailChoice, 0, 6)) {
    case 0:
        detail = asset.serialNumber;
        break;
    case 1:
        detail = asset.location;
        break;
    case 2:
        detail = asset.supplier;
        break;
    case 3:
        detail = asset.insuranceDetails;
        break;
    case 4:
        detail = asset.otherDetails1;
        break;
    case 5:
        detail = asset.otherDetails2;
        break;
    default:
        // The number of units uses a step of 1 here, where the detail block uses kCent.
        detail = formatAmount(asset.numberOfUnits, 10, 1);
        break;
    }
    placeAt(line, 79, detail);
    writeLine(line);
}

} // namespace vardelin
