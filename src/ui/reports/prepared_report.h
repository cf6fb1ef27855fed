#pragma once
// A report ready for an output window: its run options settled and checked
// (prepareReportRun), its generator over the entity, and the page buffer the
// output reads. The report selection windows make one and hand its buffer to
// the display window; the sort work file of a sorted run goes with it.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_options.h"
#include "store/entity.h"
#include "store/search_match.h"

#include <memory>

namespace vardelin::ui {

class PreparedReport {
public:
    // The entity and the prompter must outlive the report.
    PreparedReport(Entity& entity, Prompter& prompter, ReportNo reportNo, ReportOptions options,
                   SearchParameters search = {});
    // With the entity's stored default answers, as the report's selection
    // window starts them.
    PreparedReport(Entity& entity, Prompter& prompter, ReportNo reportNo);
    ~PreparedReport();
    PreparedReport(const PreparedReport&) = delete;
    PreparedReport& operator=(const PreparedReport&) = delete;

    // Settles the run and makes the generator; the buffer then has its
    // generator, its report number and selectionAccepted. A refusal comes
    // back not shown, with no sort work file left.
    Status prepare();

    PageBuffer& buffer() { return buffer_; }
    const ReportOptions& options() const { return options_; }

private:
    Entity& entity_;
    Prompter& prompter_;
    ReportNo reportNo_;
    ReportOptions options_;
    SearchParameters search_;
    std::unique_ptr<ReportContext> context_;
    std::unique_ptr<ReportGenerator> generator_;
    PageBuffer buffer_; // closed before the generator it calls goes
};

} // namespace vardelin::ui
