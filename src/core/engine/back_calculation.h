#pragma once
// The search for the depreciation start day that reproduces the original WDV
// entered for an asset held before the commencement date, and the two ways
// the found day is stored: the asset editor's (acquisition date and the
// book's depreciation date) and the bulk change's (the book's depreciation
// date only).
#include "engine/depreciation.h"
#include "foundation/date_settings.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"

#include <functional>
#include <string>

namespace vardelin {

using ProgressText = std::function<void(const std::string&)>;
// Asked between the steps of a long run; true stops it there.
using StopCheck = std::function<bool()>;

inline constexpr const char* kIteratingPrefix = "Iterating Adjustment ";
inline constexpr const char* kCalculatedPrefix = "Acquisition date has been CALCULATED as ";
inline constexpr const char* kNoSolutionWarning = "No Solution Possible\nTry Another Starting Date";
inline constexpr int kEditorSearchStepLimit = 10000;

// |wdvDifference| at or above this asks for (and runs) a search.
inline constexpr float kWdvTolerance = 2.0f;

// The engine's range for every back-calculation: the financial year. The
// difference does not depend on it, but a range keeps an asset sold long ago
// from being searched with figures of an empty range.
void setYearRange(DepreciationEngine& engine, const Control& control);

// Editor form of the search. The engine must just have run in mode 0 for
// this book on `asset`. On return engine.result.depStartDay holds the found
// day; false when no solution was possible (the warning has been shown and
// the day the search started from is put back).
bool searchStartDayEditor(DepreciationEngine& engine, Book book, Asset& asset,
                          const Control& control, const DateSettings& dates, Prompter& prompter,
                          const ProgressText& progress);

// Bulk form: the same halving, stopping when the difference is exactly 0 or
// the interval is closed.
void searchStartDayBulk(DepreciationEngine& engine, Book book, Asset& asset, const Control& control,
                        const DateSettings& dates, const ProgressText& progress);

// One pass of the editor for a book: the engine in mode 0, the search when
// the book's method is not None and the difference is 2 or more, and the
// storing (acquisition date and this book's depreciation date become the
// found day). A book with method None, or with no valid depreciation date,
// is left alone; returns whether a date was stored.
bool editorBookPass(DepreciationEngine& engine, Book book, Asset& asset, const Control& control,
                    const DateSettings& dates, Prompter& prompter, const ProgressText& progress);

// The Accept check of the asset editor: an invalid acquisition date is
// refused with the warning "Invalid Date"; then the engine for the tax book
// (the book for a book-only register); when the asset was acquired on or before
// the commencement date and the difference is 2 or more, the question
// "Depreciation Date Inconsistent with Data ..."; on Yes the book pass, then
// the tax pass, as the register keeps them. The asset is changed in memory
// only; *asked tells whether the question was put. No gives cancelled and
// leaves the asset as it was.
Status checkBroughtForwardWdv(DepreciationEngine& engine, Asset& asset, const Control& control,
                              const DateSettings& dates, Prompter& prompter,
                              const ProgressText& progress, bool* asked = nullptr);

} // namespace vardelin
