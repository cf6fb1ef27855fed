#pragma once
// The depreciation calculation details (report 7): every intermediate figure
// of the engine for one asset over the run's period, in the chosen book, as a
// check of the calculation. Written whole in the first body call.
#include "reports/page_buffer.h"
#include "reports/report_context.h"

#include <string>
#include <string_view>

namespace vardelin {

// The calculation analysis window's Display, Print or File with no asset
// chosen yet.
inline constexpr const char* kChooseAnAsset = "Choose an Asset Code";

class CalculationAnalysisGenerator : public ReportGenerator {
public:
    // The asset is looked up by its code when the report starts; the book
    // and the period are the options' (reportBook, periodStartDate,
    // periodEndDate), a register of one book using that book.
    CalculationAnalysisGenerator(ReportContext& context, std::string assetCode);

    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

private:
    // Looks the code up and reads its record; false, with the message shown,
    // when there is no such asset or a file fails.
    bool loadAsset(Asset& asset);
    void writeAnalysis(PageBuffer& buffer, Asset& asset, Book book);

    ReportContext& context_;
    std::string assetCode_;
};

} // namespace vardelin
