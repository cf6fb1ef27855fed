// Commands that produce reports and keep their default answers: report, defaults.
#include "cli_context.h"
#include "command_registry.h"

#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/modules.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "printing/page_setup.h"
#include "printing/pdf_module.h"
#include "reports/default_answers.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_factory.h"
#include "reports/report_option_checks.h"
#include "reports/report_run.h"
#include "reports/sort_index.h"
#include "reports/text_report_writer.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

namespace vardelin::cli {
namespace {

// Where the report options of a run or the stored defaults live, so that one
// parser serves both commands.
struct OptionFields {
    Book& book;
    // from and to hold the period dates in the form normaliseDate returned.
    std::string& from;
    std::string& to;
    std::int16_t& sort;
    YesNo& subtotals;
    YesNo& codes;
    YesNo& reconciliation;
    YesNo& zeroWdv;
    YesNo& onlyAdded;
    YesNo& onlyDisposed;
    YesNo& todayDate;
    YesNo& newPage;
    std::string& fromAsset;
    std::string& toAsset;
    std::int16_t& fromClass;
    std::int16_t& toClass;
    std::int16_t& fromCostCentre;
    std::int16_t& toCostCentre;
    // These two are copies, not references: the single bytes '\0' and '\xFF' stored when
    // --from-asset or --to-asset is given empty.
    std::string first, last; // how FIRST and LAST are held
};

// Binds each reference to a member of o in the order OptionFields declares them, so the result is
// valid only while o lives. A member added to OptionFields must be added here at the same
// position.
OptionFields runFields(ReportOptions& o) {
    return {o.reportBook,
            o.periodStartDate,
            o.periodEndDate,
            o.reportSortOption,
            o.reportIncludeSubTotals,
            o.reportIncludeAssetCodes,
            o.reportPrintReconciliation,
            o.reportPrintZeroWdv,
            o.reportOnlyNewlyAdded,
            o.reportOnlyNewlyDisposed,
            o.reportShowTodaysDate,
            o.reportNewPagePerCostCentre,
            o.reportFromAsset,
            o.reportToAsset,
            o.reportFromClass,
            o.reportToClass,
            o.reportFromCostCentre,
            o.reportToCostCentre,
            std::string(1, '\0'),
            std::string(1, '\xFF')};
}

// The eighteen options shared by report and defaults. defaults refuses any other option and uses
// this set to tell whether it shows or changes the answers. report extends a copy of it.
const std::set<std::string> kOptionNames = {
    "book",           "from",     "to",         "sort",          "subtotals",  "codes",
    "reconciliation", "zero-wdv", "only-added", "only-disposed", "today-date", "new-page",
    "from-asset",     "to-asset", "from-class", "to-class",      "from-cc",    "to-cc"};

// Parses the whole text as a decimal int within [low, high]. Empty text, signs other than '-', and
// trailing characters are refused.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Applies the options given; returns the first refusal, or "".
std::string applyOptions(const Arguments& a, const Settings& settings, OptionFields& f) {
    // Options are applied one by one and the first refusal ends the walk, leaving earlier fields
    // already changed. Both callers then drop the object without storing it, so nothing
    // half-applied is kept.
    if (auto book = a.value("book")) {
        const std::optional<Book> chosen = parseCode<Book>(*book);
        if (!chosen) return "--book takes T or B";
        f.book = *chosen;
    }
    for (auto [name, field] : {std::pair{"from", &f.from}, std::pair{"to", &f.to}}) {
        if (auto d = a.value(name)) {
            // Each date is first checked against the date settings, then stored as normaliseDate
            // returns it.
            if (!isValidDate(settings.dates, *d)) return "Invalid Date";
            *field = normaliseDate(settings.dates, *d);
        }
    }
    if (auto sort = a.value("sort")) {
        auto n = wholeNumber(*sort, 0, 4);
        if (!n) return "--sort takes 0 to 4";
        f.sort = static_cast<std::int16_t>(*n);
    }
    // The eight Y/N options are held as a table of name and field, so one loop parses them all. A
    // refusal names its option, as in "--codes takes Y or N".
    const std::pair<const char*, YesNo*> flags[] = {
        {"subtotals", &f.subtotals},           {"codes", &f.codes},
        {"reconciliation", &f.reconciliation}, {"zero-wdv", &f.zeroWdv},
        {"only-added", &f.onlyAdded},          {"only-disposed", &f.onlyDisposed},
        {"today-date", &f.todayDate},          {"new-page", &f.newPage}};
    for (auto [name, field] : flags) {
        if (auto v = a.value(name)) {
            const std::optional<YesNo> answer = parseCode<YesNo>(*v);
            if (!answer) return std::string("--") + name + " takes Y or N";
            *field = *answer;
        }
    }
    // As the option boxes: 8 characters, trimmed, empty meaning FIRST or LAST.
    const std::pair<const char*, std::string*> codes[] = {{"from-asset", &f.fromAsset},
                                                          {"to-asset", &f.toAsset}};
    for (auto [name, field] : codes) {
        if (auto v = a.value(name)) {
            // Trimming and the 8-character limit apply to the converted text. "  AB12  " is stored
            // as "AB12", and a blank value becomes FIRST or LAST.
            std::string code = trim(utf8ToCp1252(*v));
            if (code.size() > 8) return std::string("--") + name + " takes at most 8 characters";
            *field = !code.empty() ? code : field == &f.fromAsset ? f.first : f.last;
        }
    }
    struct Range {
        const char* name;
        std::int16_t* field;
        int high;
    };
    const Range ranges[] = {{"from-class", &f.fromClass, 20},
                            {"to-class", &f.toClass, 20},
                            {"from-cc", &f.fromCostCentre, 100},
                            {"to-cc", &f.toCostCentre, 100}};
    // Classes run from 1 to 20 and cost centres from 1 to 100. A refusal reads, for example,
    // "--from-cc takes 1 to 100".
    for (const Range& r : ranges) {
        if (auto v = a.value(r.name)) {
            auto n = wholeNumber(*v, 1, r.high);
            if (!n) return std::string("--") + r.name + " takes 1 to " + std::to_string(r.high);
            *r.field = static_cast<std::int16_t>(*n);
        }
    }
    // An empty string means every given option was accepted.
    return {};
}

// Counts the errors a generator shows, so that a report that met one does not
// end as a success.
class CountingPrompter : public Prompter {
public:
    explicit CountingPrompter(Prompter& inner) : inner_(inner) {}
    // Public, so commandReport can read it once the report is written. Only messages of kind Error
    // are counted; every message is still passed on.
    int errorsShown = 0;
    void message(MessageKind kind, std::string_view text) override {
        if (kind == MessageKind::Error) ++errorsShown;
        inner_.message(kind, text);
    }
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override {
        return inner_.askYesNo(kind, text, defaultNo);
    }
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override {
        return inner_.input(title, prompt, proposed);
    }

private:
    Prompter& inner_;
};

// Deletes the sort work file however the command ends.
struct DeleteSortIndexOnExit {
    // Held by reference, so it must be declared after the entity it serves. It is then destroyed
    // first and deletes the sort file while the entity still exists.
    const Entity& entity;
    ~DeleteSortIndexOnExit() { deleteSortIndex(entity); }
};

Status refusal(std::string text) {
    // Every command-line refusal here carries errors::refused. This keeps refusals apart from
    // errors::cancelled, which commandReport tests for the key listing.
    return Status::failure(errors::refused, std::move(text));
}

// The options of the listing, movement, analysis and ledger reports.
Status applyReportSpecificOptions(const Arguments& a, ReportNo reportNo, ReportOptions& o) {
    // These switches move a setting in one direction only; an absent switch keeps the value
    // startSelectionWindow chose.
    if (a.has("detail")) o.summaryListOnly = false;
    if (a.has("include-sold")) o.includeSoldAssets = true;
    if (a.has("acq-date")) o.printAcquisitionDate = true;
    if (a.has("no-disposal-analysis")) o.printDisposalAnalysis = false;
    if (a.has("index-to-1999")) o.indexTo1999 = true;
    if (auto v = a.value("other-detail")) {
        auto n = wholeNumber(*v, 0, 6);
        if (!n) return refusal("--other-detail takes 0 to 6");
        // Accepted from 0 to 6 and stored as given.
        o.otherDetailChoice = *n;
    }
    for (auto [name, field] : {std::pair{"from-entity", &o.reportFromEntity},
                               std::pair{"to-entity", &o.reportToEntity}}) {
        if (auto v = a.value(name)) {
            std::string code = trim(utf8ToCp1252(*v));
            if (code.size() > 10)
                return refusal(std::string("--") + name + " takes at most 10 characters");
            // A blank entity code keeps the value already there, unlike a blank asset code, which
            // becomes FIRST or LAST.
            if (!code.empty()) *field = code;
        }
    }
    if (reportNo == ReportNo::ListEntities) {
        // The entity range is checked only for the report that lists entities.
        if (Status s = checkEntityRange(o); !s) return s;
    }
    if (reportNo == ReportNo::CalculationAnalysis) {
        auto code = a.value("asset");
        // Emptiness is tested on the text as typed, trimmed. The stored code is the converted
        // text, trimmed again.
        if (!code || trim(*code).empty()) return refusal("report 7 needs --asset CODE");
        o.analysisAssetCode = trim(utf8ToCp1252(*code));
    }
    return Status::success();
}

// Reports 3 and 8 are produced from the start window: they need no entity.
bool needsEntity(ReportNo reportNo) {
    return reportNo != ReportNo::ListEntities && reportNo != ReportNo::Familiarisation;
}

// The report number, after the checks of the command's words.
Result<ReportNo> reportNumberArgument(const Arguments& a) {
    if (a.positional.empty() || a.positional.size() > 2)
        return refusal("usage: report CODE N [options] (report 3 and 8: report [CODE] N)");
    std::set<std::string> known = kOptionNames;
    // report accepts the shared options plus its own output, search and report-specific ones. Any
    // other option is refused before an entity is opened.
    known.insert({"out", "pdf", "search", "search-mode", "detail", "include-sold", "acq-date",
                  "no-disposal-analysis", "index-to-1999", "other-detail", "from-entity",
                  "to-entity", "asset", "records"});
    if (std::string u = unknownOptions(a, known); !u.empty()) return refusal(u);
    // Any 16-bit number gets through here, so only non-numeric or oversized text is refused with
    // this message. A number such as 11 is left for reportNoFromNumber to map.
    auto number = wholeNumber(a.positional.back(), -32768, 32767);
    if (!number) return refusal("the report number is a whole number from 1 to 10");
    const ReportNo reportNo = reportNoFromNumber(*number);
    // The last word is the number, and a first word, if present, is the entity code. "report 3"
    // has no code and passes only for reports that need no entity.
    if (a.positional.size() == 1 && needsEntity(reportNo))
        return refusal("usage: report CODE N [options]");
    return reportNo;
}

// The stored default answers as the selection window of the report starts
// them, changed by the options of the command.
Result<ReportOptions> runOptions(Context& ctx, ReportNo reportNo, const Control& control) {
    ReportOptions options = ReportOptions::fromControlDefaults(control);
    // The starting values are the stored defaults as startSelectionWindow sets them for this
    // report. The general options are laid over them, then the report-specific ones.
    options.startSelectionWindow(reportNo);
    OptionFields fields = runFields(options);
    if (std::string p = applyOptions(ctx.args, ctx.settings, fields); !p.empty()) return refusal(p);
    if (Status s = applyReportSpecificOptions(ctx.args, reportNo, options); !s) return s;
    return options;
}

// The words of --search and the way they match, where the entity searches.
Result<SearchParameters> searchOptions(const Arguments& a, const Control& control) {
    SearchParameters search;
    std::vector<std::string> words = a.values("search");
    // An entity with searching switched on starts in AnyItemsExist mode even when no --search is
    // given.
    if (control.searchEnabled == 1) search.mode = SearchMode::AnyItemsExist;
    // With neither words nor a mode, the search stays as set above. An entity without searching
    // therefore still runs reports that use no search options.
    if (words.empty() && !a.has("search-mode")) return search;
    if (control.searchEnabled != 1)
        return refusal("--search needs an entity with searching switched on");
    // The number of words is limited by the fixed capacity of items.
    if (words.size() > search.items.size()) return refusal("--search takes at most 10 words");
    for (std::size_t i = 0; i < words.size(); ++i) search.items[i] = utf8ToCp1252(words[i]);
    if (auto m = a.value("search-mode")) {
        auto n = wholeNumber(*m, 1, 3);
        if (!n) return refusal("--search-mode takes 1, 2 or 3");
        search.mode = static_cast<SearchMode>(*n);
    }
    return search;
}

// The report printed into a PDF on A4 portrait paper with the margins and
// weight of the page setup (QENTOR.INI). The painting is a module of its
// own, loaded only for --pdf, so that the text reports run without Qt.
Status writeReportPdf(const std::string& path, PageBuffer& buffer, Prompter& prompter) {
    Status failure;
    // The PDF painter is looked up as the "print" module only at this point. When it cannot be
    // had, failure holds the reason.
    const auto* pdf = moduleTable<PdfModuleTable>("print", "printing into a PDF", failure);
    if (!pdf) {
        // With no module to take the buffer, its report is closed here before the failure is
        // returned.
        buffer.CloseReport();
        return failure;
    }
    // The page setup is read from the profile on each call.
    return pdf->writeA4Pdf(path, buffer, readPageSetup(Profile(profilePath())), prompter);
}

// The report's bytes as the text file holds them (Windows-1252, CR LF), to
// --out (replaced only when the user agrees) or to standard output alike; or
// printed into a PDF with --pdf.
Status writeReport(Context& ctx, ReportNo reportNo, ReportContext& context) {
    // The generator is made first, so a report number without one is refused before any file is
    // looked at.
    std::unique_ptr<ReportGenerator> generator = makeReportGenerator(reportNo, context);
    if (!generator) return refusal(kReportNotAvailable);
    auto out = ctx.args.value("out");
    auto pdf = ctx.args.value("pdf");
    if (out && pdf) return refusal("give --out or --pdf, not both");
    const auto target = out ? out : pdf;
    // An existing target needs a Yes to the overwrite question, asked through the command's own
    // prompter. A No ends the run as cancelled and leaves the file as it was.
    if (target && std::filesystem::exists(*target) &&
        !ctx.prompter.askYesNo(MessageKind::Warning, kOutputFileExists, true))
        return Status::cancelled();
    PageBuffer buffer;
    buffer.reportNo = reportNo;
    // The selection is marked accepted here, since no window exists to accept it.
    buffer.selectionAccepted = true;
    // The buffer keeps only a pointer. The generator's unique_ptr owns it and lives until this
    // function returns, past every use of the buffer.
    buffer.setGenerator(generator.get());
    // Writing goes through context.prompter, the counting one, so errors met while the report is
    // produced are counted.
    if (pdf) return writeReportPdf(*pdf, buffer, context.prompter);
    return out ? writeReportToTextFile(buffer, *out, context.prompter)
               : writeReportToStream(buffer, std::cout, context.prompter);
}

} // namespace

int commandReport(Context& ctx) {
    Result<ReportNo> reportNo = reportNumberArgument(ctx.args);
    if (!reportNo) return fail(reportNo.status());
    Entity entity(ctx.settings);
    // An entity is opened only when two words were given. Reports 3 and 8 run without a code on an
    // Entity that was never opened, and its control supplies the starting values.
    if (ctx.args.positional.size() == 2) {
        if (Status s = openForReading(ctx, entity, ctx.args.positional[0]); !s) return fail(s);
    }
    Result<ReportOptions> options = runOptions(ctx, *reportNo, entity.control);
    if (!options) return fail(options.status());
    // Search options are read after the report options and depend on the same control record.
    Result<SearchParameters> search = searchOptions(ctx.args, entity.control);
    if (!search) return fail(search.status());

    // As "List Keys in Records" asks: the number of records, recordCount proposed.
    if (*reportNo == ReportNo::KeyListing)
        ctx.prompter.answers.push_front(
            ctx.args.value("records").value_or(std::to_string(entity.control.recordCount)));
    CountingPrompter prompter(ctx.prompter);
    // Declared after the entity and before the run is prepared, so the sort work file is deleted
    // on every return below.
    DeleteSortIndexOnExit sortFile{entity};
    if (Status s = prepareReportRun(*reportNo, entity, *options, *search, prompter); !s) {
        // For the key listing, a cancelled preparation means the count was not accepted, so the
        // message points at --records.
        if (*reportNo == ReportNo::KeyListing && s.error == errors::cancelled)
            return fail("--records takes the number of records to list");
        return fail(s);
    }

    ReportContext context{entity, ctx.settings, *options, *search, prompter};
    if (Status s = writeReport(ctx, *reportNo, context); !s) return fail(s);
    // A writer can end in success after the generator has shown an error. The error count turns
    // such a run into a failure exit.
    if (prompter.errorsShown > 0) return fail("the report met an error and may be incomplete");
    return 0;
}

int commandDefaults(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: defaults CODE [options]");
    if (std::string u = unknownOptions(a, kOptionNames); !u.empty()) return fail(u);
    bool changing = false;
    // changing becomes true when any of the eighteen shared options is present, whatever its
    // value.
    for (const auto& name : kOptionNames) changing = changing || a.has(name);

    Entity entity(ctx.settings);
    if (!changing) {
        if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
        const Control& c = entity.control;
        // A stored asset code is shown as a word when it is blank or is the single byte '\0' or
        // '\xFF'. Either byte gives the word passed in, so each line names its own word.
        auto code = [](const std::string& stored, const char* word) {
            std::string t = trim(stored);
            return t.empty() || t == std::string(1, '\0') || t == std::string(1, '\xFF')
                       ? std::string(word)
                       : cp1252ToUtf8(t);
        };
        // Without options the entity is only read, and each stored answer is printed on one line
        // under its option name; sort also shows its text.
        std::cout << "book " << codeText(c.defaultBook) << "\n"
                  << "from " << c.currentPeriodStart << "\n"
                  << "to " << c.currentPeriodEnd << "\n"
                  << "sort " << c.defaultSortOption << " " << sortOptionText(c.defaultSortOption)
                  << "\n"
                  << "subtotals " << codeText(c.includeSubTotals) << "\n"
                  << "codes " << codeText(c.includeAssetCodes) << "\n"
                  << "reconciliation " << codeText(c.printReconciliation) << "\n"
                  << "zero-wdv " << codeText(c.printZeroWdv) << "\n"
                  << "only-added " << codeText(c.onlyNewlyAdded) << "\n"
                  << "only-disposed " << codeText(c.onlyNewlyDisposed) << "\n"
                  << "today-date " << codeText(c.showTodaysDate) << "\n"
                  << "new-page " << codeText(c.newPagePerCostCentre) << "\n"
                  << "from-asset " << code(c.defaultFromAsset, "FIRST") << "\n"
                  << "to-asset " << code(c.defaultToAsset, "LAST") << "\n"
                  << "from-class " << c.defaultFromClass << "\n"
                  << "to-class " << c.defaultToClass << "\n"
                  << "from-cc " << c.defaultFromCostCentre << "\n"
                  << "to-cc " << c.defaultToCostCentre << "\n";
        return 0;
    }

    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // The answers as the Default Answers window holds them, changed by the
    // options and saved by the same action as its "Accept".
    ReportOptions answers = ReportOptions::fromControlDefaults(entity.control);
    // Unlike a report run, startSelectionWindow is not applied here, so the options change the
    // stored answers themselves.
    OptionFields fields = runFields(answers);
    if (std::string p = applyOptions(a, ctx.settings, fields); !p.empty()) return fail(p);
    // Saving happens only after every option has been accepted; a refusal returns above with
    // nothing written.
    if (Status s = saveDefaultAnswers(entity, answers); !s) return fail(s);
    std::cout << "Default answers of " << a.positional[0] << " changed\n";
    return 0;
}

namespace {
// The trailing list names report's five switches: detail, include-sold, acq-date,
// no-disposal-analysis and index-to-1999.
const RegisterCommand registerReport(
    "report", commandReport, "Reports",
    R"(  report CODE N [--out FILE | --pdf FILE] [--book T|B] [--from D] [--to D] [--sort 0-4]
         [--subtotals Y|N] [--codes Y|N] [--reconciliation Y|N] [--zero-wdv Y|N]
         [--only-added Y|N] [--only-disposed Y|N] [--today-date Y|N] [--new-page Y|N]
         [--from-asset C] [--to-asset C] [--from-class N] [--to-class N]
         [--from-cc N] [--to-cc N] [--search WORD]... [--search-mode 1|2|3]
         [--detail] [--include-sold] [--other-detail 0-6] [--acq-date]
         [--no-disposal-analysis] [--index-to-1999] [--asset C] [--records N]
         [--from-entity C] [--to-entity C]
                      report N as the text file holds it, to FILE (replaced
                      only with --yes) or standard output: 1 depreciation
                      schedule, 2 list assets, 3 ledgers in the work area, 4
                      movement, 5 journals, 6 capital gains, 7 calculation
                      analysis (--asset), 8 familiarisation exercise, 9 keys in
                      records, 10 other details; options override the stored
                      default answers for this run; --index-to-1999 indexes
                      capital gains to the September 1999 quarter at most and
                      leaves assets acquired on or after 21 September 1999
                      unindexed; --pdf prints the report into a PDF file on A4
                      paper with the page setup's margins and weight
)",
    {"detail", "include-sold", "acq-date", "no-disposal-analysis", "index-to-1999"});
const RegisterCommand registerDefaults("defaults", commandDefaults, "Reports",
                                       R"(  defaults CODE [the option names of report]
                      without options: the stored default answers; with
                      options: change and store them
)");
} // namespace

} // namespace vardelin::cli
