#pragma once
// What the report generator tests share: the "Harbour Joinery" register,
// plant assets whose tax and book figures agree, the seven mixed assets K01 to
// K07, and a run of any generator through the page buffer as an output reads
// it.
#include "register_fixture.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_options.h"
#include "reports/sort_index.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardelin::test {

// A line as an output reads it: the section it belongs to and its text.
struct ReportLine {
    int section = 0;
    std::string text;
};

// A report prepared on a page buffer as an output prepares it, and opened
// for reading when its selection was accepted.
template <class Generator> struct OpenedReport {
    OpenedReport(const ReportContext& c, bool accepted) : context(c), generator(context) {
        buffer.setGenerator(&generator);
        buffer.selectionAccepted = accepted;
        buffer.PrepareReport();
        if (accepted) {
            EXPECT_TRUE(buffer.OpenSpool());
        }
    }
    ReportContext context;
    Generator generator;
    PageBuffer buffer;
};

// The cost centre and classification of an asset.
struct Group {
    int costCentre = 1;
    int classification = 1;
};

class ReportFixture : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        settings.todayText = "15/03/2026";
    }

    // The year 1/7/2025 to 30/6/2026 of "Harbour Joinery Pty Ltd", with
    // classifications 1 "Plant" and 2 "Vehicles".
    static Control reportControl(const std::string& type = "O", const std::string& rounding = "Y") {
        Control c = yearControl(type);
        c.registerTitle = "Harbour Joinery Pty Ltd";
        c.roundingFlag = codeFromText<YesNo>(rounding);
        c.classDescription[0] = "Plant";
        c.classDescription[1] = "Vehicles";
        return c;
    }

    // Creates the register and takes the run options from its stored defaults.
    Entity& makeReportRegister(const std::string& code, const Control& c) {
        Entity& e = make(code, c);
        options = ReportOptions::fromControlDefaults(e.control);
        return e;
    }

    // An asset whose tax and book figures are the same.
    static Asset plant(const std::string& code, double cost, float rate, int method,
                       const std::string& depDate, int costCentre = 1, int classification = 1) {
        Asset a = asset(code, costCentre, classification);
        a.acquisitionDate = a.taxDepreciationDate = a.bookDepreciationDate = depDate;
        a.taxCost = a.bookCost = a.taxOriginalWdv = a.bookOriginalWdv = cost;
        a.taxRate = a.bookRate = rate;
        a.taxMethod = a.bookMethod = methodFromNumber(method);
        return a;
    }
    static Asset sold(Asset a, const std::string& date, float price, bool balancingCharge = false) {
        a.saleFlag = codeFromText<SaleFlag>(balancingCharge ? "Y" : "N");
        a.saleDate = date;
        a.salePrice = price;
        return a;
    }

    // Seven assets with fractional figures, so that rounding the opening
    // value, the depreciation and the closing value each on its own leaves
    // differences: prime cost and diminishing value, held, added in the
    // period (K04, K05), and sold in it (K03, K07). Each is in cost centre 1
    // and classification 1 unless `groups` gives its pair.
    static std::vector<Asset> mixedAssets(const std::array<Group, 7>& groups = {}) {
        const struct {
            const char* code;
            double cost;
            float rate;
            int method;
            const char* depDate;
        } rows[] = {
            {"K01", 1234.56, 13.5f, 1, "15/03/2023"}, {"K02", 987.65, 22.5f, 2, "03/11/2024"},
            {"K03", 4321.09, 7.5f, 1, "29/02/2024"},  {"K04", 555.55, 33.3f, 2, "17/08/2025"},
            {"K05", 7777.77, 17.0f, 1, "01/12/2025"}, {"K06", 250.25, 40.0f, 2, "30/06/2022"},
            {"K07", 3100.10, 12.0f, 2, "11/01/2023"},
        };
        std::vector<Asset> assets;
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const auto& r = rows[i];
            Asset a = plant(r.code, r.cost, r.rate, r.method, r.depDate, groups[i].costCentre,
                            groups[i].classification);
            if (i == 2) a = sold(a, "14/02/2026", 2999.99f);
            if (i == 6) a = sold(a, "05/10/2025", 2500.5f);
            assets.push_back(a);
        }
        return assets;
    }

    // Reads the whole report of `generator` through the page buffer as an
    // output would. With `cancelAfterLines` above 0 the output cancels once it
    // has read that many lines. `beforeClose` runs before the report is
    // closed.
    std::vector<ReportLine> readReport(ReportGenerator& generator, bool screenMode = false,
                                       const std::function<void()>& beforeClose = {}) {
        PageBuffer buffer;
        buffer.setGenerator(&generator);
        buffer.selectionAccepted = true;
        buffer.screenMode = screenMode;
        buffer.PrepareReport();
        lineWidth = buffer.lineWidth;
        EXPECT_EQ(buffer.frozenWidth, 42);
        EXPECT_TRUE(buffer.OpenSpool());
        std::vector<ReportLine> lines;
        std::string text;
        while (buffer.ReadNextLine(text)) {
            lines.push_back({buffer.lastSection, text});
            if (cancelAfterLines > 0 && static_cast<int>(lines.size()) >= cancelAfterLines)
                buffer.cancelRequested = true;
        }
        if (!buffer.cancelRequested) {
            EXPECT_TRUE(buffer.generationDone);
        }
        headers = buffer.headerLines;
        lineCount = buffer.lineCount;
        if (beforeClose) beforeClose();
        EXPECT_TRUE(buffer.CloseReport());
        return lines;
    }

    // The same for a generator made on register `e` (`more` are its
    // constructor arguments after the context), after building the sort index
    // of a sorted run unless `buildSortIndex` is off. `done` sees the
    // generator before the report is closed.
    template <class Generator, class... More>
    std::vector<ReportLine> runReport(Entity& e, bool screenMode = false,
                                      const std::function<void(const Generator&)>& done = {},
                                      const More&... more) {
        if (options.reportSortOption > 0 && buildSortIndex) {
            EXPECT_TRUE(BuildSortIndex(e, options, search, prompter, 5));
        }
        ReportContext context{e, settings, options, search, prompter};
        Generator generator(context, more...);
        return readReport(generator, screenMode, [&] {
            if (done) done(generator);
        });
    }

    // The report of register `e` prepared and, when `accepted`, opened; the
    // test reads it a line at a time.
    template <class Generator>
    std::unique_ptr<OpenedReport<Generator>> openReport(Entity& e, bool accepted = true) {
        return std::make_unique<OpenedReport<Generator>>(
            ReportContext{e, settings, options, search, prompter}, accepted);
    }

    // The texts of the lines of one section, or of all when `section` is 0.
    static std::vector<std::string> texts(const std::vector<ReportLine>& lines, int section = 0) {
        std::vector<std::string> out;
        for (const ReportLine& l : lines)
            if (section == 0 || l.section == section) out.push_back(l.text);
        return out;
    }
    static bool contains(const std::vector<ReportLine>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const ReportLine& l) {
            return l.text.find(part) != std::string::npos;
        });
    }

    ReportOptions options;
    SearchParameters search;
    std::array<std::vector<std::string>, 3> headers; // of the last run, by section
    int lineWidth = 0;
    int lineCount = 0;
    int cancelAfterLines = 0;
    bool buildSortIndex = true;
};

} // namespace vardelin::test
