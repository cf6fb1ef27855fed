#pragma once
// The pull loop of the reports that sweep the selected assets: each call
// resumes the sweep and returns at the end of an asset once the call has
// written two or more lines; a file error ends the report after its message,
// because the sweep cannot go past it.
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"

#include <memory>

namespace vardelin {

class SweepingGenerator : public ReportGenerator {
public:
    void body(PageBuffer& buffer) final;

protected:
    explicit SweepingGenerator(ReportContext& context) : context_(context) {}

    // The first call: headings, totals and the sweep.
    virtual void start(PageBuffer& buffer) = 0;
    virtual void processAsset(Asset& asset) = 0;
    // The selection has run out: true to sweep on (a next section), false
    // when this call is over.
    virtual bool selectionEnded(PageBuffer& buffer) = 0;

    // Starts the sweep over the selected assets; a failure ends the report.
    void startSweep(const ReportOptions& options, PageBuffer& buffer);
    void showFileError(const Status& status);

    ReportContext& context_;
    PageBuffer* buffer_ = nullptr;
    std::unique_ptr<AssetSweep> sweep_;
    int linesThisCall_ = 0;
};

} // namespace vardelin
