/*
 * Drives the sweep one call at a time: body resumes reading selected assets, hands each to
 * processAsset and returns after an asset once this call has written two or more lines. writeLine
 * and writeGroupPageBreak feed that count. A sweep error shows its message and marks generation
 * done.
 */
#include "reports/sweeping_generator.h"

#include "reports/generator_errors.h"

namespace vardelin {

void SweepingGenerator::startSweep(const ReportOptions& options, PageBuffer& buffer) {
    sweep_ = std::make_unique<AssetSweep>(context_.entity, options, context_.search);
    if (Status s = sweep_->StartSweep(); !s) {
        showFileError(s);
        buffer.generationDone = true;
    }
}

void SweepingGenerator::showFileError(const Status& status) {
    context_.prompter.message(MessageKind::Error, generatorFileErrorText(status.error));
}

bool SweepingGenerator::selectionEnded(PageBuffer& buffer) {
    finishReport();
    buffer.generationDone = true;
    return false;
}

void SweepingGenerator::writeLine(std::string_view text) {
    buffer_->WriteLine(text);
    ++linesWritten_;
    ++linesThisCall_;
    totalsJustWritten_ = false;
}

void SweepingGenerator::writeGroupPageBreak() {
    buffer_->writePageBreak();
    ++linesThisCall_;
}

void SweepingGenerator::body(PageBuffer& buffer) {
    buffer_ = &buffer;
    linesThisCall_ = 0;
    // Section 0 means the report has not started; later calls only check for cancellation before
    // resuming the sweep.
    if (buffer.section > 0) {
        if (buffer.cancelRequested) {
            buffer.generationDone = true;
            return;
        }
    } else {
        start(buffer);
        if (buffer.generationDone) return;
    }
    for (;;) {
        Asset& asset = asset_;
        if (!sweep_->NextSelectedAsset(asset)) {
            if (!sweep_->status().ok()) {
                showFileError(sweep_->status());
                buffer.generationDone = true;
                return;
            }
            // selectionEnded returning true moves on to a next section within the same call.
            if (!selectionEnded(buffer)) return;
            continue;
        }
        processAsset(asset);
        // An asset that writes a single line does not end the call; the next asset follows at
        // once.
        if (linesThisCall_ > 1) return;
        if (buffer.cancelRequested) {
            buffer.generationDone = true;
            return;
        }
    }
}

} // namespace vardelin
