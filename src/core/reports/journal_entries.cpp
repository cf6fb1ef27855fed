/*
 * Produces the journal entries: a depreciation journal totalled by cost centre and class, then
 * disposal journals for assets sold in the period. body runs two passes of an AssetSweep. In the
 * first, totalAsset adds depreciation and tax private-use parts into per-cost-centre and per-class
 * tables, and writeDepreciationJournal then posts them. In the second, started with
 * StartSalesPass, disposalAsset writes one disposal journal for a qualifying sale. Each line is a
 * full width of blanks with the label, account, debit and credit laid at fixed columns. start must
 * run first: it sets the book, cost-centre mode and rounding, and builds the sweep with sorting
 * turned off.
 */
#include "reports/journal_entries.h"

#include "reports/report_text.h"

#include "reports/asset_period.h"
#include "reports/generator_errors.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"

#include <cmath>

namespace vardelin {
namespace {

// Lines are 85 characters wide; headings, group names, account numbers, debits and credits start
// at the fixed columns below.
constexpr int kLineWidth = 85;
constexpr int kFrozenWidth = 42;
constexpr int kPageMarkColumn = kLineWidth - 8;
constexpr int kHeadingColumn = 3;
constexpr int kGroupNameColumn = 5;
constexpr int kAccountColumn = 36;
constexpr std::size_t kAccountWidth = 13; // so the number ends at column 48
constexpr int kDebitColumn = 52;
constexpr int kCreditColumn = 68;
constexpr double kCent = 0.01;

constexpr const char* kShortDots = "........";
constexpr const char* kLongDots = "..........";
// A ledger code too short to be a real one is shown as dots to fill in by hand.
std::string accountOrDots(const std::string& code, const char* dots) {
    return code.size() < 2 ? std::string(dots) : code;
}

} // namespace

JournalEntriesGenerator::JournalEntriesGenerator(ReportContext& context)
    : context_(context), engine_(context.settings.dates) {}

// Sums every cost-centre entry. start clears them all and totalAsset fills only 1 to kCostCentres,
// so the unused index 0 adds nothing.
double JournalEntriesGenerator::totalDepreciation() const {
    double sum = 0;
    for (double d : depByCostCentre_) sum += d;
    return sum;
}

void JournalEntriesGenerator::setup(PageBuffer& buffer) {
    buffer.lineWidth = buffer.selectionAccepted ? kLineWidth : -1;
    buffer.frozenWidth = kFrozenWidth;
}

// Uses tax_, so it runs only after start has set the book.
void JournalEntriesGenerator::fillHeaders(PageBuffer& buffer) const {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    std::vector<std::string>& one = buffer.headerLines[1];
    one.assign(7, std::string());
    one[0] = centreText(control.registerTitle, kLineWidth);
    overlayText(one[0], kPageMark, kPageMarkColumn);
    one[1] = blanks(kLineWidth);
    one[2] = centreText(std::string(tax_ ? "TAX " : "BOOK VALUE ") + "JOURNAL ENTRIES" +
                            " for the Period " + options.periodStartDate + " to " +
                            options.periodEndDate,
                        kLineWidth);
    one[3] = blanks(kLineWidth);
    // The date shown is the period's end date, with the reference number left as dots to fill in.
    std::string date = "  Date: " + options.periodEndDate + "  Ref No: ......";
    if (options.reportShowTodaysDate == YesNo::Yes)
        date += "  (Printed on " + context_.settings.todayText + ")";
    overlayText(one[3], date, 1);
    one[4] = blanks(kLineWidth);
    overlayText(one[4], "Register - " + context_.entity.entityCode, kHeadingColumn);
    overlayText(one[4], "Account", 42);
    one[5] = "  Account Name                            Number           DR             CR";
    one[6] = "  " + std::string(76, '=');
}

// Every table is cleared before the passes, so each run totals from zero.
void JournalEntriesGenerator::start(PageBuffer& buffer) {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    book_ = reportBookFor(control, options);
    tax_ = book_ == Book::Tax;
    costCentres_ = control.costCentresActive == YesNo::Yes;
    // Dollar rounding holds only when the flag is plainly Yes. It makes the amount width -10
    // instead of 10 and takes private-use parts to the unit of 1.
    roundDollars_ = control.roundingFlag == YesNo::Yes;
    amountWidth_ = roundDollars_ ? -10 : 10;
    engine_.periodStartDate = options.periodStartDate;
    engine_.periodEndDate = options.periodEndDate;

    fillHeaders(buffer);
    buffer.section = 1;
    // The tables are indexed from 1; without cost centres everything is entered at index 1.
    depByCostCentre_.fill(0);
    privateByCostCentre_.fill(0);
    depByClass_.fill(0);
    privateUseTotal_ = 0;
    // disposals_ counts the disposal journals written, for the page breaks between them.
    disposals_ = 0;

    // Journals are posted in code order whatever sort the options hold.
    sweepOptions_ = options;
    sweepOptions_.reportSortOption = kSortNone;
    // The sweep is built from the member copy with sorting off, while the context's own options
    // keep their sort.
    sweep_ = std::make_unique<AssetSweep>(context_.entity, sweepOptions_, context_.search);
}

// buffer_ is set before start, since every write goes through it. The sales pass runs only when
// the totalling pass returns true, and generationDone is set however the passes end.
void JournalEntriesGenerator::body(PageBuffer& buffer) {
    buffer_ = &buffer;
    start(buffer);
    // A pass that meets a file error or a cancel ends the report there.
    if (sweep(false)) sweep(true);
    buffer.generationDone = true;
}

// One pass over the selection: totalling (disposals false) or the disposal
// journals. False when the report must end here.
bool JournalEntriesGenerator::sweep(bool disposals) {
    // The disposal journals only concern sales: that pass goes over what the
    // totalling pass was handed without reading the unsold assets again.
    if (Status s = disposals ? sweep_->StartSalesPass() : sweep_->StartSweep(); !s) {
        context_.prompter.message(MessageKind::Error, generatorFileErrorText(s.error));
        return false;
    }
    bool any = false;
    Asset asset; // one for the whole pass, so its texts keep their room
    for (;;) {
        if (!sweep_->NextSelectedAsset(asset)) {
            // NextSelectedAsset returns false both at the end and on an error; the sweep's status
            // tells the two apart.
            if (!sweep_->status().ok()) {
                context_.prompter.message(MessageKind::Error,
                                          generatorFileErrorText(sweep_->status().error));
                return false;
            }
            break;
        }
        any = true;
        if (disposals)
            disposalAsset(asset);
        else
            totalAsset(asset);
        // Cancel is checked after each asset, so the asset in hand is finished first.
        if (buffer_->cancelRequested) return false;
    }
    if (!disposals) {
        // Nothing selected: no journal at all, as any report whose sweep
        // selects no asset writes no line.
        if (!any) return false;
        writeDepreciationJournal();
    }
    return true;
}

// Without cost centres every asset posts to centre 1, the only one the depreciation journal then
// reads.
int JournalEntriesGenerator::costCentreOf(const Asset& asset) const {
    if (!costCentres_) return 1;
    return asset.costCentreNo;
}

// An asset with no date, or one left out of the period, adds nothing. Private use is worked only
// for the tax book. Example: 20% private use on 1,500.00 of depreciation gives 300.00, which then
// goes to the dollar unit when roundDollars_ holds.
void JournalEntriesGenerator::totalAsset(Asset& asset) {
    // An asset without a depreciation date always shows the warning.
    if (!calculateAssetPeriod(engine_, book_, asset, context_.entity.control)) {
        writeLine(asset.assetCode + kNoDateText);
        return;
    }
    const DepreciationResult& r = engine_.result;
    if (leftOutOfPeriod(context_.options, r.periodStatus)) return;

    double privatePart = 0;
    if (tax_) {
        privatePart = asset.privateUsePercent * 0.01 * r.periodDepreciation;
        roundToUnit(privatePart, kCent);
        if (roundDollars_) roundToUnit(privatePart, 1);
    }
    const int costCentre = costCentreOf(asset);
    const int classification = asset.classificationNo;
    // The sweep keeps only assets inside the group ranges; a record outside
    // them all the same is not indexed past the tables.
    if (costCentre >= 1 && costCentre <= static_cast<int>(kCostCentres)) {
        depByCostCentre_[static_cast<std::size_t>(costCentre)] += r.periodDepreciation;
        privateByCostCentre_[static_cast<std::size_t>(costCentre)] += privatePart;
    }
    if (classification >= 1 && classification <= static_cast<int>(kClasses))
        depByClass_[static_cast<std::size_t>(classification)] += r.periodDepreciation;
    privateUseTotal_ += privatePart;
}

// Writes the depreciation debits by cost centre, then the credits to accumulated depreciation by
// class, then the private-use transfer: a debit to the loan account against a credit to the
// expense. Zero entries in the tables are left out, and on the book-value book the private-use
// amounts stay 0.
void JournalEntriesGenerator::writeDepreciationJournal() {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    auto costCentreAccount = [&](std::size_t n) {
        // A depreciation code of fewer than 2 characters shows dots; otherwise the centre number
        // is appended after a slash.
        return control.glDepreciation.size() < 2 ? std::string(kShortDots)
                                                 : control.glDepreciation + "/" + std::to_string(n);
    };
    auto byCostCentre = [&](const ByCostCentre& amounts, Side side) {
        double sum = 0;
        for (std::size_t n = 1; n <= kCostCentres; ++n) {
            if (!nonZero(amounts[n])) continue;
            writeGroupLine(control.costCentreName[n - 1], costCentreAccount(n), side, amounts[n]);
            sum += amounts[n];
        }
        writeSubtotal(side, sum);
    };

    // Without cost centres a single heading line posts the whole total from index 1.
    if (!costCentres_) {
        writeHeading("Depreciation Expense", accountOrDots(control.glDepreciation, kLongDots),
                     Side::Debit, depByCostCentre_[1]);
    } else {
        writeHeading("Depreciation Expense");
        byCostCentre(depByCostCentre_, Side::Debit);
    }
    writeEmpty();

    writeHeading("Accumulated Depreciation");
    double sum = 0;
    for (std::size_t c = 1; c <= kClasses; ++c) {
        if (!nonZero(depByClass_[c])) continue;
        writeGroupLine(control.classDescription[c - 1],
                       accountOrDots(control.classGlDep[c - 1], kShortDots), Side::Credit,
                       depByClass_[c]);
        sum += depByClass_[c];
    }
    writeSubtotal(Side::Credit, sum);
    writeEmpty();

    // The loan account debit is the total private use, matched by the private-use credits below.
    writeHeading("Loan Account", kLongDots, Side::Debit, privateUseTotal_);
    if (!costCentres_) {
        writeHeading("Deprec. Expense (Private Use)",
                     accountOrDots(control.glDepreciation, kLongDots), Side::Credit,
                     privateByCostCentre_[1]);
    } else {
        writeHeading("Deprec. Expense (Private Use)");
        byCostCentre(privateByCostCentre_, Side::Credit);
    }
    writeEmpty();
    writeLine("  (Being Depreciation for the period");
    writeLine("   " + options.periodStartDate + " to " + options.periodEndDate + ")");
}

// Sold inside the period by the asset's own dates, for an asset whose engine
// results cannot say (no depreciation date).
bool JournalEntriesGenerator::soldInPeriodByDates(const Asset& asset) const {
    const DateSettings& dates = context_.settings.dates;
    const ReportOptions& options = context_.options;
    if (asset.saleFlag == SaleFlag::NotSold) return false;
    const std::int32_t first = dayNumber(dates, options.periodStartDate);
    const std::int32_t last = dayNumber(dates, options.periodEndDate);
    const std::int32_t sale = dayNumber(dates, asset.saleDate);
    if (sale <= 0 || sale < first || sale > last) return false;
    if (options.reportOnlyNewlyAdded == YesNo::Yes)
        return dayNumber(dates, asset.acquisitionDate) >= first;
    return true;
}

void JournalEntriesGenerator::disposalAsset(Asset& asset) {
    // An unsold asset has no sale day, so it has no disposal journal either
    // way: it is spared the calculation. (The engine's results for the next
    // asset with a date do not depend on the ones skipped.)
    if (asset.saleFlag == SaleFlag::NotSold) return;
    // A sold asset without a date writes the warning only when its own dates place the sale inside
    // the period.
    if (!calculateAssetPeriod(engine_, book_, asset, context_.entity.control)) {
        if (soldInPeriodByDates(asset)) writeLine(asset.assetCode + " " + kNoDateText);
        return;
    }
    const PeriodStatus status = engine_.result.periodStatus;
    if (!isSale(status)) return;
    // With the newly-added option, only assets both added and sold in the period get a journal.
    if (context_.options.reportOnlyNewlyAdded == YesNo::Yes && status != PeriodStatus::AddedAndSold)
        return;
    writeDisposalJournal(asset);
    // Counted after writing, so writeDisposalJournal sees the number of journals written before
    // this one.
    ++disposals_;
}

// Without cost centres a single heading line carries the posting. With them, the heading is
// followed by the centre's name, the account with a slash and the centre number, and a blank line.
// A centre number outside 1 to kCostCentres gives an empty name but still appears after the slash.
void JournalEntriesGenerator::writeCostCentrePosting(std::string_view label,
                                                     const std::string& code, const Asset& asset,
                                                     Side side, double amount) {
    if (!costCentres_) {
        writeHeading(label, accountOrDots(code, kLongDots), side, amount);
        return;
    }
    const int n = asset.costCentreNo;
    const std::string name =
        n >= 1 && n <= static_cast<int>(kCostCentres)
            ? context_.entity.control.costCentreName[static_cast<std::size_t>(n - 1)]
            : std::string();
    writeHeading(label);
    writeGroupLine(name, accountOrDots(code, kLongDots) + "/" + std::to_string(n), side, amount);
    writeEmpty();
}

// Writes the write-back of accumulated depreciation against cost, then the transfer of the
// written-back amount to profit or loss and to capital profit, then, on the tax book, a
// luxury-item adjustment when that adjustment is not above zero.
void JournalEntriesGenerator::writeDisposalJournal(const Asset& asset) {
    const Control& control = context_.entity.control;
    const DepreciationResult& r = engine_.result;
    const int c = asset.classificationNo;
    // A classification outside 1 to kClasses gets an empty name, and its cost and depreciation
    // accounts show as dots.
    const bool classKnown = c >= 1 && c <= static_cast<int>(kClasses);
    const std::size_t ci = classKnown ? static_cast<std::size_t>(c - 1) : 0;
    const std::string className = classKnown ? control.classDescription[ci] : std::string();
    const std::string glCost =
        accountOrDots(classKnown ? control.classGlCost[ci] : std::string(), kShortDots);
    const std::string glDep =
        accountOrDots(classKnown ? control.classGlDep[ci] : std::string(), kShortDots);

    // Accumulated depreciation is what came off the depreciable cost before the period plus this
    // period's charge. Example: a depreciable cost of 10,000, an opening value of 6,000 and period
    // depreciation of 1,000 write back 5,000.
    const double accumulated = r.depreciableCost - r.openingWdv + r.periodDepreciation;
    const double writtenBack = r.saleProfitOrLoss + r.capitalGain + r.balancingChargeApplied;
    const double profit = r.saleProfitOrLoss;

    writeLine(std::string(79, '-'));
    writeEmpty();
    // Two disposal journals to a printed page: the first two share the page
    // of the depreciation journal, then a new page before the 3rd, 5th, ...
    if (disposals_ >= 2 && disposals_ % 2 == 0) buffer_->writePageBreak();
    writeLine("  Disposal of " + asset.description + " on " + asset.saleDate);
    writeEmpty();

    writeHeading("Accumulated Depreciation");
    writeGroupLine(className, glDep, Side::Debit, accumulated);
    writeEmpty();
    writeHeading("Fixed Assets at Cost");
    // A negative amount swaps the side and posts its magnitude; zero counts as a credit here.
    writeGroupLine(className, glCost, accumulated < 0 ? Side::Debit : Side::Credit,
                   std::fabs(accumulated));
    writeEmpty();
    writeLine("  (Being the write back of");
    writeLine("   accumulated depreciation)");
    writeEmpty();

    writeHeading("Fixed Assets at Cost");
    // Here a zero or positive amount is a debit, the other way round from the write-back line
    // above.
    writeGroupLine(className, glCost, writtenBack >= 0 ? Side::Debit : Side::Credit,
                   std::fabs(writtenBack));
    writeEmpty();

    // A zero result is posted as a profit of 0.
    if (profit >= 0)
        writeCostCentrePosting("Profit on Disposal (Ass/Income)", control.glProfitIncome, asset,
                               Side::Credit, profit);
    else
        writeCostCentrePosting("Loss on Disposal (Ded/Expense)", control.glLossExpense, asset,
                               Side::Debit, -profit);
    // The capital posting is written even when the gain is 0, crediting a gain and debiting a
    // capital loss.
    writeCostCentrePosting("Profit on Disposal (Capital)", control.glProfitCapital, asset,
                           r.capitalGain >= 0 ? Side::Credit : Side::Debit,
                           std::fabs(r.capitalGain));

    if (tax_ && r.balancingChargeApplied != 0) {
        writeHeading("Balancing Charge Applied");
        writeGroupLine(className, glCost, Side::Credit, r.balancingChargeApplied);
        writeEmpty();
    }
    writeLine(profit >= 0 ? "  (Being transfer of profit" : "  (Being transfer of loss");
    writeLine("   on disposal)");

    // The luxury adjustment is posted only when it is zero or negative, by its magnitude: a credit
    // to cost against a debit to the loss account. Example: a sale price of 8,000, a luxury excess
    // of 1,000 and adjusted proceeds of 7,500 give -500, posted as 500.
    if (tax_ && asset.luxuryFlag != YesNo::No) {
        const double adjustment = (asset.salePrice - r.luxuryExcess) - r.adjustedProceeds;
        if (adjustment <= 0) {
            writeHeading("Luxury Item Disposal Adjustment");
            writeGroupLine(className, glCost, Side::Credit, std::fabs(adjustment));
            writeEmpty();
            writeCostCentrePosting("Luxury Item Disposal Adjustment", control.glLossExpense, asset,
                                   Side::Debit, std::fabs(adjustment));
            // writeCostCentrePosting adds its own blank line only with cost centres, so one is
            // added here without them.
            if (!costCentres_) writeEmpty();
            writeLine("  (Being transfer of loss on disposal");
            writeLine("   - Luxury Item Pro rated amount)");
        }
    }
}

void JournalEntriesGenerator::writeLine(std::string_view text) {
    buffer_->WriteLine(text);
}

void JournalEntriesGenerator::writeEmpty() {
    // An empty line is still a full width of blanks.
    writeLine(blanks(kLineWidth));
}

std::string JournalEntriesGenerator::amountText(double value) const {
    return formatAmount(value, amountWidth_, kCent);
}

namespace {

// The account is right-aligned in 13 characters from column 36, so it ends at column 48, and a
// longer one is placed unpadded. Example: a 4-character code gets 9 blanks before it. An empty
// account places nothing, and the amount goes to the debit or credit column as asked.
void placePosting(std::string& line, std::string_view account, bool debit, bool credit,
                  const std::string& amount) {
    if (!account.empty()) {
        std::string number(account);
        if (number.size() < kAccountWidth) number.insert(0, kAccountWidth - number.size(), ' ');
        overlayText(line, number, kAccountColumn);
    }
    if (debit) overlayText(line, amount, kDebitColumn);
    if (credit) overlayText(line, amount, kCreditColumn);
}

} // namespace

// With Side::None no amount is formatted and neither amount column is filled, so the line holds
// the label alone, or the label and the account.
void JournalEntriesGenerator::writeHeading(std::string_view label, std::string_view account,
                                           Side side, double amount) {
    std::string line = blanks(kLineWidth);
    overlayText(line, label, kHeadingColumn);
    placePosting(line, account, side == Side::Debit, side == Side::Credit,
                 side == Side::None ? std::string() : amountText(amount));
    writeLine(line);
}

void JournalEntriesGenerator::writeGroupLine(std::string_view name, std::string_view account,
                                             Side side, double amount) {
    std::string line = blanks(kLineWidth);
    overlayText(line, name, kGroupNameColumn);
    // A group line always formats its amount; the side alone decides the column.
    placePosting(line, account, side == Side::Debit, side == Side::Credit, amountText(amount));
    writeLine(line);
}

void JournalEntriesGenerator::writeSubtotal(Side side, double amount) {
    // An indent of one less than the side's column lines the rule and the total up with that
    // side's amounts.
    const std::string indent = blanks(side == Side::Debit ? kDebitColumn - 1 : kCreditColumn - 1);
    writeLine(indent + "----------");
    writeLine(indent + amountText(amount));
    writeLine(indent + "==========");
}

} // namespace vardelin
