#pragma once
// The entity's stored default answers to the report questions, as the
// "Default Answers to Report Questions" window and the command line's
// `defaults` keep them.
#include "foundation/status.h"
#include "reports/report_options.h"
#include "store/control.h"
#include "store/entity.h"

namespace vardelin {

// The answers of `answers` (the questions shared by every report) written into
// the control fields that keep them. An empty asset bound, or FIRST / LAST,
// is stored as the character 0 or 255; quotes in a code become apostrophes.
void setDefaultAnswers(Control& control, const ReportOptions& answers);

// Checks the answers as the window's "Accept" does (checkDefaultAnswers: the
// refusal names the field and is not shown) and writes them to the control
// file in one transaction. The control file is read afresh first, so nothing
// but the answers changes; on failure entity.control is the stored one.
Status saveDefaultAnswers(Entity& entity, const ReportOptions& answers);

} // namespace vardelin
