/*
 * Builds a report in two steps: construction only stores the entity, the prompter, the options and
 * the search, and prepare settles the run, makes the context and the generator, and connects the
 * generator to the buffer. The buffer and the context must outlive the generator's use of them,
 * which the member order and the destructor ensure.
 */
#include "ui/reports/prepared_report.h"

#include "reports/report_factory.h"
#include "reports/report_run.h"
#include "reports/sort_index.h"
#include "reports/text_report_writer.h"

namespace vardelin::ui {

PreparedReport::PreparedReport(Entity& entity, Prompter& prompter, ReportNo reportNo,
                               ReportOptions options, SearchParameters search)
    : entity_(entity), prompter_(prompter), reportNo_(reportNo), options_(std::move(options)),
      search_(std::move(search)) {}

namespace {

ReportOptions selectionDefaults(const Control& control, ReportNo reportNo) {
    ReportOptions options = ReportOptions::fromControlDefaults(control);
    options.startSelectionWindow(reportNo);
    return options;
}

} // namespace

PreparedReport::PreparedReport(Entity& entity, Prompter& prompter, ReportNo reportNo)
    : PreparedReport(entity, prompter, reportNo, selectionDefaults(entity.control, reportNo)) {}

// The buffer is closed before anything else goes. The sort index is deleted only when a generator
// was made, because prepare deletes it itself when no generator comes back.
PreparedReport::~PreparedReport() {
    buffer_.CloseReport();
    if (generator_) deleteSortIndex(entity_);
}

Status PreparedReport::prepare() {
    if (Status s = prepareReportRun(reportNo_, entity_, options_, search_, prompter_); !s) return s;
    // context_ is declared before generator_, so it is destroyed after the generator that is made
    // from it.
    context_ = std::make_unique<ReportContext>(
        ReportContext{entity_, entity_.settings(), options_, search_, prompter_});
    generator_ = makeReportGenerator(reportNo_, *context_);
    // A report number with no generator is refused with kReportNotAvailable, and its sort index is
    // removed at once.
    if (!generator_) {
        deleteSortIndex(entity_);
        return Status::failure(errors::refused, kReportNotAvailable);
    }
    buffer_.setGenerator(generator_.get());
    buffer_.reportNo = reportNo_;
    buffer_.selectionAccepted = true;
    return Status::success();
}

} // namespace vardelin::ui
