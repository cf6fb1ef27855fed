/*
 * Finds the depreciation start day at which the engine's recalculated written-down value agrees
 * with the entered one. It bisects day numbers between 1 January 1950 and the year end, one engine
 * calculation per step. checkBroughtForwardWdv is the entry point: it checks the asset on a copy
 * and asks before searching. It then runs editorBookPass for the book register before the tax
 * register and copies only the resulting dates back. All search functions share engine.result.
 * There kModeGivenStartDay reads the candidate depStartDay and leaves wdvDifference for the next
 * step.
 */
#include "engine/back_calculation.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"

#include <cmath>
#include <cstdlib>

namespace vardelin {
namespace {

// A progress callback is optional; with none set, nothing is shown.
void show(const ProgressText& progress, const std::string& text) {
    if (progress) progress(text);
}

std::string iterating(float difference) {
    return kIteratingPrefix + formatNumber(difference, "#######");
}

// The lower search bound, converted through the display format so it uses the same day numbering
// as every other date.
std::int32_t searchFloor(const DateSettings& dates) {
    return dayNumber(dates, formatDate(CivilDate{1950, 1, 1}, dates.displayDateFormat));
}

// Returns a reference, so callers can assign the found date straight into the right register's
// field.
std::string& depreciationDateOf(Asset& asset, Book book) {
    return book == Book::Tax ? asset.taxDepreciationDate : asset.bookDepreciationDate;
}

Method methodOf(const Asset& asset, Book book) {
    return book == Book::Tax ? asset.taxMethod : asset.bookMethod;
}

} // namespace

void setYearRange(DepreciationEngine& engine, const Control& control) {
    engine.periodStartDate = control.yearStartDate;
    engine.periodEndDate = control.yearEndDate;
}

// Returns true on convergence and false after warning the user; in that case depStartDay is
// restored to its value before the search.
bool searchStartDayEditor(DepreciationEngine& engine, Book book, Asset& asset,
                          const Control& control, const DateSettings& dates, Prompter& prompter,
                          const ProgressText& progress) {
    DepreciationResult& r = engine.result;
    const std::int32_t remembered = r.depStartDay;
    std::int32_t low = searchFloor(dates);
    std::int32_t high = dayNumber(dates, control.yearEndDate);
    int steps = 0;
    while (true) {
        // The difference shown is the previous calculation's, the caller's on the first pass.
        show(progress, iterating(r.wdvDifference));
        const std::int32_t middle = low + (high - low) / 2;
        r.depStartDay = middle;
        engine.calculateDepreciation(book, kModeGivenStartDay, asset, control);
        // Tested after the calculation, so the result holds the figures of the final middle day.
        if (std::abs(low - high) < 2) return true;
        // Flooring makes a positive difference under 1 count as agreement (0.4 becomes 0), while
        // −0.4 becomes −1 and still moves high down.
        const double whole = std::floor(static_cast<double>(r.wdvDifference));
        if (whole > 0) { // too much depreciation: the date is too early
            low = middle;
            continue;
        }
        if (whole < 0) {
            high = middle;
            continue;
        }
        // A candidate on or after the commencement day computes nothing before
        // it, so its difference of 0 proves nothing: keep moving down.
        if (r.depStartDay >= r.commencementDay) {
            high = middle;
            // Only these zero-difference steps count towards the limit; the ordinary bisection
            // steps are not counted.
            if (++steps <= kEditorSearchStepLimit) continue;
            prompter.message(MessageKind::Warning, kNoSolutionWarning);
            r.depStartDay = remembered;
            return false;
        }
        return true;
    }
}

// Unlike the editor search, it compares the raw difference, stops only on exactly 0, has no
// commencement guard, never prompts and reports nothing back.
void searchStartDayBulk(DepreciationEngine& engine, Book book, Asset& asset, const Control& control,
                        const DateSettings& dates, const ProgressText& progress) {
    DepreciationResult& r = engine.result;
    std::int32_t low = searchFloor(dates);
    std::int32_t high = dayNumber(dates, control.yearEndDate);
    while (true) {
        show(progress, iterating(r.wdvDifference));
        const std::int32_t middle = low + (high - low) / 2;
        r.depStartDay = middle;
        engine.calculateDepreciation(book, kModeGivenStartDay, asset, control);
        if (std::abs(low - high) < 2) return;
        if (r.wdvDifference > 0)
            low = middle;
        else if (r.wdvDifference < 0)
            high = middle;
        else
            return;
    }
}

// Returns whether a date was stored; a None method or a missing depreciation date stores nothing.
bool editorBookPass(DepreciationEngine& engine, Book book, Asset& asset, const Control& control,
                    const DateSettings& dates, Prompter& prompter, const ProgressText& progress) {
    if (methodOf(asset, book) == Method::None) return false;
    engine.calculateDepreciation(book, kModeNormal, asset, control);
    // Without a depreciation date the engine keeps the previous call's
    // figures; storing them would give this asset another asset's date.
    if (engine.result.noDepreciationDate != 0) return false;
    // Within tolerance, the start day of the normal calculation is kept. When the search gives up,
    // the restored day is stored.
    if (std::fabs(engine.result.wdvDifference) >= kWdvTolerance)
        searchStartDayEditor(engine, book, asset, control, dates, prompter, progress);
    // The acquisition date and this register's depreciation date both take the found day.
    engine.result.acquisitionDay = engine.result.depStartDay;
    const std::string date = dateFromDayNumber(dates, engine.result.depStartDay);
    asset.acquisitionDate = date;
    depreciationDateOf(asset, book) = date;
    show(progress, kCalculatedPrefix + date);
    return true;
}

Status checkBroughtForwardWdv(DepreciationEngine& engine, Asset& asset, const Control& control,
                              const DateSettings& dates, Prompter& prompter,
                              const ProgressText& progress, bool* asked) {
    if (asked) *asked = false;
    // A bad acquisition date is refused with a warning before any calculation.
    if (!isValidDate(dates, asset.acquisitionDate)) {
        return showFailure(prompter, MessageKind::Warning,
                           Status::failure(errors::refused, "Invalid Date"));
    }
    const RegisterType type = control.registerType;

    // The engine may round the sale price in place; only dates leave the search.
    Asset work = asset;
    setYearRange(engine, control);
    // The register named by reportBook for this register type decides whether there is anything to
    // ask.
    engine.calculateDepreciation(reportBook(type, Book::Tax), kModeNormal, work, control);
    const DepreciationResult& r = engine.result;
    if (r.noDepreciationDate != 0) return Status::success();
    // An asset acquired after commencement, or one already within tolerance, needs no search.
    if (r.acquisitionDay > r.commencementDay || std::fabs(r.wdvDifference) < kWdvTolerance)
        return Status::success();

    // Set before the question, so the caller knows it was asked even when the answer is No.
    if (asked) *asked = true;
    const std::string question = "Depreciation Date Inconsistent with Data\nCalculated and entered "
                                 "WDV differ by " +
                                 formatNumber(r.wdvDifference, "######") +
                                 "\n\nCalculate Acquisition Date ?";
    if (!prompter.askYesNo(MessageKind::Warning, question, false)) return Status::cancelled();

    bool stored = false;
    // The book register is searched first, so its found date can seed the tax search.
    if (keepsBook(type))
        stored = editorBookPass(engine, Book::BookValue, work, control, dates, prompter, progress);
    if (keepsTax(type)) {
        // A date found for the book is the tax book's starting point too.
        if (stored && work.taxMethod != Method::None)
            work.taxDepreciationDate = work.acquisitionDate;
        editorBookPass(engine, Book::Tax, work, control, dates, prompter, progress);
    }
    // Only the three dates leave the copy; any other field the engine touched on it is discarded.
    asset.acquisitionDate = work.acquisitionDate;
    asset.taxDepreciationDate = work.taxDepreciationDate;
    asset.bookDepreciationDate = work.bookDepreciationDate;
    return Status::success();
}

} // namespace vardelin
