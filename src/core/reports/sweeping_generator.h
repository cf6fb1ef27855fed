#pragma once
// The pull loop of the reports that sweep the selected assets: each call
// resumes the sweep and returns at the end of an asset once the call has
// written two or more lines; a file error ends the report after its message,
// because the sweep cannot go past it.
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"

#include <memory>
#include <string_view>

namespace vardelin {

class SweepingGenerator : public ReportGenerator, protected GroupWriter {
public:
    void body(PageBuffer& buffer) final;

protected:
    explicit SweepingGenerator(ReportContext& context) : context_(context) {}

    // The first call: headings, totals and the sweep.
    virtual void start(PageBuffer& buffer) = 0;
    virtual void processAsset(Asset& asset) = 0;
    // The selection has run out: true to sweep on (a next section), false
    // when this call is over. By default the report ends with finishReport().
    virtual bool selectionEnded(PageBuffer& buffer);
    // The closing totals of a report that ends with its selection.
    virtual void finishReport() {}

    // Starts the sweep over the selected assets; a failure ends the report.
    void startSweep(const ReportOptions& options, PageBuffer& buffer);
    void showFileError(const Status& status);

    // One line of the report: counted for this call and for the report (or
    // section), and no longer right after a totals block.
    void writeLine(std::string_view text);

    // GroupWriter: group headings are report lines; a page-break record is
    // no line of the report, but it is written in this call all the same.
    void writeGroupLine(std::string_view text) override { writeLine(text); }
    void writeGroupPageBreak() override;

    ReportContext& context_;
    PageBuffer* buffer_ = nullptr;
    std::unique_ptr<AssetSweep> sweep_;
    Asset asset_; // every record is read into this one, so its texts keep their room
    int linesThisCall_ = 0;
    long linesWritten_ = 0;          // lines of the report (or of its section) so far
    bool totalsJustWritten_ = false; // a totals block was the last thing written
};

} // namespace vardelin
