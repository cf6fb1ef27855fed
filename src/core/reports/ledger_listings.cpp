/*
 * Writes three small reports into a PageBuffer: the entities in the work area with each one's
 * register title, the asset code held in each record from 1 to a count, and the familiarisation
 * exercise text. All three use setupLedgerReport for the line and frozen widths. The entity and
 * key listings also use fillLedgerHeaders for the seven header lines in headerLines[1]; the
 * familiarisation text sets its own two. Each body writes the whole report in one call, selects
 * section 1 and sets generationDone before it returns, including after a file error.
 */
#include "reports/ledger_listings.h"

#include "reports/generator_errors.h"

#include "foundation/amounts.h"
#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/entity_files.h"
#include "store/quoted_list.h"

#include <algorithm>
#include <vector>

namespace vardelin {
namespace {

constexpr int kListingLineLength = 75;
constexpr int kTitleColumn = 12;
// The title starts at offset 3 of the control file's first item and is taken from at most 61
// characters after it.
constexpr std::size_t kTitleAt = 3, kTitleSlot = 61;
constexpr int kKeyLineLength = 40;
constexpr int kKeyCodeColumn = 10;
// The largest 16-bit signed record number; the key listing's count is clamped to 0..32767.
constexpr int kMaxRecordNo = 32767;
constexpr int kScreenPageRuleLength = 79;
constexpr const char* kFamiliarisationTitle = "VARDELIN FAMILIARISATION EXERCISE";

// The register title from the first item of a control file.
int readRegisterTitle(const std::string& path, std::string& title) {
    std::string bytes;
    // A nonzero code from the read or the parse is handed back unchanged for the caller to turn
    // into a message.
    if (int error = readWholeFile(path, bytes)) return error;
    std::string header;
    if (int error = QuotedListReader(bytes).readText(header)) return error;
    // A first item of 3 characters or fewer gives an empty title rather than an error.
    title = header.size() > kTitleAt ? Char255Reader(header.substr(kTitleAt, kTitleSlot)).next()
                                     : std::string();
    return 0;
}

// An entity code within the From/To range; the bounds FIRST (character 0) and
// LAST (character 255) stay what they are when put in capitals.
bool inEntityRange(const std::string& code, const ReportOptions& options) {
    // Both sides are put in capitals before a byte-wise comparison. Example: code "b12" becomes
    // "B12", which lies within From "A" to To "C".
    const std::string upper = upperAscii(code);
    return upper >= upperAscii(options.reportFromEntity) &&
           upper <= upperAscii(options.reportToEntity);
}

} // namespace

void setupLedgerReport(PageBuffer& buffer, ReportNo reportNo) {
    buffer.lineWidth = buffer.selectionAccepted ? reportLineWidth(reportNo) : -1;
    buffer.frozenWidth = kLedgerFrozenWidth;
}

void fillLedgerHeaders(PageBuffer& buffer, const std::string& registerTitle,
                       const std::string& todayText, std::string_view title,
                       const std::string& columnHeading, bool rule) {
    const int width = buffer.lineWidth;
    // The width is -1 when the selection was not accepted, so it is floored at 0 to give an empty
    // blank line instead of a huge length.
    const std::string blank(static_cast<std::size_t>(std::max(width, 0)), ' ');
    std::vector<std::string>& lines = buffer.headerLines[1];
    lines.assign(7, std::string());
    lines[0] = centreText(registerTitle, width);
    // The page mark goes 8 columns before the end of the line, over the centred register title.
    overlayText(lines[0], kPageMark, width - 8);
    lines[1] = blank;
    lines[2] = centreText(title, width);
    lines[3] = centreText("Printed on " + todayText, width);
    lines[4] = blank;
    lines[5] = columnHeading;
    if (rule) lines[6] = std::string(kLedgerRuleLength, '=');
}

// ---- Report 3 ----

void EntityListingGenerator::setup(PageBuffer& buffer) {
    setupLedgerReport(buffer, ReportNo::ListEntities);
}

void EntityListingGenerator::body(PageBuffer& buffer) {
    const Settings& settings = context_.settings;
    fillLedgerHeaders(buffer, context_.entity.control.registerTitle, settings.todayText,
                      "Listing of Asset Ledgers in Work Area", "Code       Register", true);
    buffer.section = 1;

    // listEntityCodes gives them in the order of their file names in capitals.
    std::vector<std::string> codes;
    // Codes outside the range are dropped before any control file is opened.
    for (const std::string& code : listEntityCodes(settings.workDirectory))
        if (inEntityRange(code, context_.options)) codes.push_back(code);

    for (const std::string& code : codes) {
        // Cancelling is checked once per entity, and the lines already written stay.
        if (buffer.cancelRequested) break;
        // Example: code "AB1" with extension "DAT" looks for "CONAB1.DAT", matched without regard
        // to case in the work directory.
        const std::string name = "CON" + code + "." + settings.dataExtension;
        std::string title;
        if (int error = readRegisterTitle(
                resolveIgnoringCase(withTrailingSlash(settings.workDirectory), name), title)) {
            context_.prompter.message(MessageKind::Error, generatorFileErrorText(error));
            // The first unreadable control file shows one error and ends the listing, which is
            // still marked done below.
            break;
        }
        std::string line(kListingLineLength, ' ');
        overlayText(line, upperAscii(code), 1);
        overlayText(line, title, kTitleColumn);
        buffer.WriteLine(line);
    }
    buffer.generationDone = true;
}

// ---- Report 9 ----

KeyListingGenerator::KeyListingGenerator(ReportContext& context, int count)
    : context_(context), count_(std::clamp(count, 0, kMaxRecordNo)) {}

void KeyListingGenerator::setup(PageBuffer& buffer) {
    setupLedgerReport(buffer, ReportNo::KeyListing);
}

void KeyListingGenerator::body(PageBuffer& buffer) {
    Entity& entity = context_.entity;
    fillLedgerHeaders(buffer, entity.control.registerTitle, context_.settings.todayText,
                      "List Keys in Records", "Record     Key Code", true);
    buffer.section = 1;

    // The listing is for looking at damaged files, so a record that cannot be
    // read is passed over quietly.
    Asset asset;
    for (int recordNo = 1; recordNo <= count_; ++recordNo) {
        Asset read;
        // Asset keeps the last record read, so a failed read repeats the previous code; before any
        // successful read it is a default Asset's code.
        if (entity.GetRecord(recordNo, read)) asset = read;
        std::string line(kKeyLineLength, ' ');
        overlayText(line, formatNumber(recordNo, "0####"), 1);
        overlayText(line, asset.assetCode, kKeyCodeColumn);
        buffer.WriteLine(line);
    }
    buffer.generationDone = true;
}

// ---- Report 8 ----

void FamiliarisationGenerator::setup(PageBuffer& buffer) {
    setupLedgerReport(buffer, ReportNo::Familiarisation);
}

void FamiliarisationGenerator::body(PageBuffer& buffer) {
    const int width = buffer.lineWidth;
    const std::string title = kFamiliarisationTitle;
    std::vector<std::string>& lines = buffer.headerLines[1];
    // Only two header lines: the centred title and a centred row of "=" as long as the title.
    lines = {centreText(title, width), centreText(std::string(title.size(), '='), width)};
    buffer.section = 1;

    std::string bytes;
    const std::string path =
        resolveIgnoringCase(withTrailingSlash(settings_.programFolder), kFamiliarisationFile);
    // A missing or unreadable file gives one error message and an empty report that is still
    // marked done.
    if (int error = readWholeFile(path, bytes)) {
        prompter_.message(MessageKind::Error, generatorFileErrorText(error));
        buffer.generationDone = true;
        return;
    }

    // Lines end in LF or CR LF; a last line without an ending is a line too.
    std::size_t at = 0;
    // Example: "A\r\nB" gives "A" (the CR is dropped) and then "B". A final "\n" makes no extra
    // empty line, because at reaches the end.
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        // The end > at check keeps an empty line from looking before its own start.
        if (end > at && bytes[end - 1] == '\r') --end;
        std::string_view line(bytes.data() + at, end - at);
        at = next;
        // After the break or the screen rule, the rest of the line is still written, so a line
        // holding only the break character gives an empty line.
        if (!line.empty() && line[0] == kPageBreakChar) {
            if (buffer.screenMode)
                buffer.WriteLine(std::string(kScreenPageRuleLength, '='));
            else
                buffer.writePageBreak();
            line.remove_prefix(1);
        }
        buffer.WriteLine(line);
    }
    buffer.generationDone = true;
}

} // namespace vardelin
