/*
 * Checks and saves the entity details edited in a form. Three small switches map each
 * EntityDateField to its control field, its status field and its warning text, with commencement
 * as the fallback. enterEntityDate handles one typed date as it is entered. saveEntityDetails
 * rechecks all three dates, requires the year end not to precede the year start, and removes
 * double quotes. It then either creates a new entity or writes the edited fields over the open
 * one.
 */
#include "store/entity_details.h"

#include "foundation/date_entry.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/entity_session.h"

namespace vardelin {
namespace {

// The control file keeps its texts in double quotes, so none may hold one.
void makeQuoteSafe(Control& c) {
    for (std::string* text :
         {&c.registerTitle, &c.taxFileNumber, &c.entityPassword, &c.glDepreciation,
          &c.glProfitIncome, &c.glLossExpense, &c.glProfitCapital})
        *text = quoteSafe(*text);
    for (auto* list : {&c.classDescription, &c.classGlCost, &c.classGlDep, &c.otherDetailLabel})
        for (std::string& text : *list) text = quoteSafe(text);
    for (std::string& name : c.costCentreName) name = quoteSafe(name);
}

Status refuse(Prompter& prompter, const char* text, EntityDateField which) {
    // Shown as a warning that carries the field it concerns.
    return showFailure(prompter, MessageKind::Warning,
                       Status::failure(errors::refused, text, statusField(which)));
}

} // namespace

Field statusField(EntityDateField which) {
    switch (which) {
    case EntityDateField::YearStart:
        return Field::yearStart;
    case EntityDateField::YearEnd:
        return Field::yearEnd;
    default:
        return Field::commencementDate;
    }
}

std::string& entityDate(Control& control, EntityDateField which) {
    switch (which) {
    case EntityDateField::YearStart:
        return control.yearStartDate;
    case EntityDateField::YearEnd:
        return control.yearEndDate;
    default:
        return control.commencementDate;
    }
}

const char* invalidEntityDateMessage(EntityDateField which) {
    switch (which) {
    case EntityDateField::YearStart:
        return "Invalid Start Date";
    case EntityDateField::YearEnd:
        return "Invalid End Date";
    default:
        return "Invalid Commencement Date";
    }
}

DateEntry enterEntityDate(Control& edited, EntityDateField which, std::string_view typed,
                          std::int32_t openedCommencementDay, const DateSettings& dates,
                          Prompter& prompter) {
    const std::string text = trim(typed);
    // A blank entry is not an error and leaves the field unchanged.
    if (text.empty()) return DateEntry::Blank;
    const std::optional<std::string> date = enteredDate(dates, text);
    if (!date) {
        prompter.message(MessageKind::Warning, invalidEntityDateMessage(which));
        return DateEntry::Invalid;
    }
    if (which == EntityDateField::Commencement) {
        // Asset values were entered as at the commencement date; moving it
        // once assets exist is asked about (once for each new date).
        const std::int32_t day = dayNumber(dates, *date);
        // Asked only when assets exist and the day differs both from the one when the entity was
        // opened and from the one already accepted: with day 1 opened, entering day 5 asks, and
        // entering day 5 again does not.
        if (edited.recordCount > 0 && day != openedCommencementDay &&
            day != dayNumber(dates, edited.commencementDate)) {
            prompter.beep();
            // Declining keeps the previous date and returns Kept.
            if (!prompter.askYesNo(MessageKind::Warning, kCommencementChangeQuestion, true))
                return DateEntry::Kept;
        }
    }
    entityDate(edited, which) = *date;
    return DateEntry::Stored;
}

void chooseRegisterType(Control& control, RegisterType type) {
    control.registerType = type;
    // A register of both books keeps its default book when it is one.
    const Book stored = control.defaultBook == Book::BookValue ? Book::BookValue : Book::Tax;
    // Any default book other than BookValue goes to reportBook as Tax.
    control.defaultBook = reportBook(type, stored);
}

Status saveEntityDetails(Entity& entity, EntityMode mode, Control edited, Prompter& prompter,
                         const std::string& newCode) {
    const DateSettings& dates = entity.settings().dates;
    for (EntityDateField which :
         {EntityDateField::YearStart, EntityDateField::YearEnd, EntityDateField::Commencement}) {
        std::optional<std::string> date = enteredDate(dates, trim(entityDate(edited, which)));
        // Dates are checked in the order year start, year end, commencement, and the first bad one
        // is refused.
        if (!date) return refuse(prompter, invalidEntityDateMessage(which), which);
        entityDate(edited, which) = *date;
    }
    // Equal start and end days pass; only an end before the start is refused.
    if (dayNumber(dates, edited.yearEndDate) < dayNumber(dates, edited.yearStartDate))
        return refuse(prompter, kEndBeforeStartMessage, EntityDateField::YearStart);
    makeQuoteSafe(edited);

    if (mode == EntityMode::New) {
        // The new entity's current period is its year.
        return showFailure(prompter, MessageKind::Error, createEntity(entity, newCode, edited));
    }
    // Kept to compare the year dates and to restore if the write fails.
    const Control before = entity.control;
    // A new year start or end also starts or ends the current period.
    if (dayNumber(dates, edited.yearStartDate) != dayNumber(dates, before.yearStartDate))
        edited.currentPeriodStart = edited.yearStartDate;
    if (dayNumber(dates, edited.yearEndDate) != dayNumber(dates, before.yearEndDate))
        edited.currentPeriodEnd = edited.yearEndDate;
    // The saved file carries the in-use marker whatever the form held.
    edited.inUseMarker = InUseMarker::InUse;
    entity.control = edited;
    if (Status s = entity.PutControl(); !s) {
        // Put back so the held fields stay as they were before the attempt.
        entity.control = before;
        return showFailure(prompter, MessageKind::Error, std::move(s));
    }
    return Status::success();
}

} // namespace vardelin
