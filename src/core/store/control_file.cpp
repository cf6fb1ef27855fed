/*
 * Reads and writes an entity's control file, a sequence of quoted-list items on 45 lines. One
 * template, controlItems, lists every item in file order; it runs with an ItemReader to parse
 * bytes into a Control, or with an ItemWriter to format a Control, so both directions share one
 * layout. Reading stops at the first error and leaves the fields after it as they were. The
 * header, the two report flags, cost centres 21 to 100 and the captions are each packed into a
 * single text item. Failure codes become "Error n in GetControl" or "Error n in PutControl"
 * messages.
 */
#include "store/control_file.h"

#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/quoted_list.h"

#include <utility>

namespace vardelin {
namespace {

// Header columns: marker 0-2, title 3-63, password 64-70; packControlHeader never writes column
// 71, so it stays a space.
constexpr std::size_t kHeaderLength = 72;
constexpr std::size_t kTitleAt = 3, kTitleSlot = 61;
constexpr std::size_t kPasswordAt = 64, kPasswordSlot = 7;

// Overwrites at most `slot` characters of `line` from `at` with `piece`.
void place(std::string& line, std::size_t at, std::string_view piece, std::size_t slot) {
    std::size_t n = std::min(piece.size(), slot);
    // Replacing n characters with n keeps the header at 72; a piece longer than its slot is cut,
    // separator included.
    line.replace(at, n, piece.substr(0, n));
}

// The text before the first separator of a header slot; empty when the
// separator is first or missing.
std::string slotText(std::string_view header, std::size_t at, std::size_t slot) {
    return Char255Reader(header.substr(at, slot)).next();
}

void unpackHeader(std::string header, Control& c) {
    // Padding to 72 keeps the substrings at 3 and 64 in range; the padding holds no separator, so
    // a 3-character header gives an empty title and password.
    if (header.size() < kHeaderLength) header.resize(kHeaderLength, ' ');
    c.inUseMarker = inUseMarkerFromText(header.substr(0, 3));
    c.registerTitle = slotText(header, kTitleAt, kTitleSlot);
    c.entityPassword = slotText(header, kPasswordAt, kPasswordSlot);
}

void unpackReportFlags(const std::string& flags, Control& c) {
    // One character is the single-flag form, with showTodaysDate taken as No; two characters are
    // one flag each; any other length leaves both fields as they were.
    if (flags.size() == 1) {
        c.newPagePerCostCentre = codeFromText<YesNo>(flags);
        c.showTodaysDate = YesNo::No;
    } else if (flags.size() == 2) {
        c.newPagePerCostCentre = codeFromByte<YesNo>(flags[0]);
        c.showTodaysDate = codeFromByte<YesNo>(flags[1]);
    }
}

void unpackCostCentres(const std::string& list, Control& c) {
    for (std::size_t i = 20; i < c.costCentreName.size(); ++i) c.costCentreName[i] = " ";
    Char255Reader reader(list);
    for (std::size_t i = 20; i < c.costCentreName.size() && reader.hasSeparator(); ++i)
        c.costCentreName[i] = reader.next();
}

void unpackCaptions(const std::string& list, Control& c) {
    // A blank caption item gives the default captions, not twenty blanks.
    if (isBlank(list)) {
        c.otherDetailLabel = defaultOtherDetailLabels();
        return;
    }
    Char255Reader reader(list);
    // Each of the 20 captions takes the next piece of the list, trimmed.
    for (auto& label : c.otherDetailLabel) label = trim(reader.next());
}

// Reads the items in file order into the fields; after the first error every
// further read does nothing, so the fields not reached keep their old values.
class ItemReader {
public:
    ItemReader(std::string_view bytes, const DateSettings& dates) : reader_(bytes), dates_(dates) {}
    int error() const { return error_; }

    bool text(std::string& field) {
        if (error_) return false;
        std::string value;
        // The value goes into a local first, so a failed read never changes the field.
        error_ = reader_.readText(value);
        if (error_) return false;
        field = std::move(value);
        return true;
    }
    void date(std::string& field) {
        textThen([&](const std::string& v) { field = fromStoredDate(dates_, v); });
    }
    template <CharCode E> void code(E& field) {
        textThen([&](const std::string& v) { field = codeFromText<E>(v); });
    }
    // A blank item reads as `blank`.
    template <CharCode E> void code(E& field, E blank) {
        // The writer's matching overload ignores the blank default and always writes the field's
        // own code text.
        textThen([&](const std::string& v) { field = isBlank(v) ? blank : codeFromText<E>(v); });
    }
    void int16(std::int16_t& field) {
        // Once error_ is set, numeric reads are skipped too, so the fields after a failure stay
        // unchanged.
        if (!error_) error_ = reader_.readInt16(field);
    }
    void int32(std::int32_t& field) {
        if (!error_) error_ = reader_.readInt32(field);
    }
    void number(double& field) {
        if (!error_) error_ = reader_.readNumber(field);
    }
    void spareNumber() {
        // Spare items are read and discarded only to keep later items in their places.
        double spare = 0;
        number(spare);
    }
    void spareText() {
        std::string spare;
        text(spare);
    }
    void endLine() {}

    void header(Control& c) {
        textThen([&](const std::string& v) { unpackHeader(v, c); });
    }
    void reportFlags(Control& c) {
        textThen([&](const std::string& v) { unpackReportFlags(v, c); });
    }
    void moreCostCentres(Control& c) {
        textThen([&](const std::string& v) { unpackCostCentres(v, c); });
    }
    void captions(Control& c) {
        textThen([&](const std::string& v) { unpackCaptions(v, c); });
    }

private:
    template <typename Apply> void textThen(Apply apply) {
        std::string value;
        // apply runs only after a successful read, so the converters and unpack functions never
        // see a failed value.
        if (text(value)) apply(value);
    }

    QuotedListReader reader_;
    const DateSettings& dates_;
    int error_ = 0;
};

// Writes the items in file order from the fields.
class ItemWriter {
public:
    void text(const std::string& field) { out_.text(field); }
    void date(const std::string& field) { out_.text(field); }
    template <CharCode E> void code(E field) { out_.text(codeText(field)); }
    template <CharCode E> void code(E field, E) { out_.text(codeText(field)); }
    void int16(std::int16_t field) { out_.integer(field); }
    void int32(std::int32_t field) { out_.integer(field); }
    void number(double field) { out_.number(field); }
    // Spares are written as 0 and a single space.
    void spareNumber() { out_.integer(0); }
    void spareText() { out_.text(" "); }
    void endLine() { out_.endLine(); }

    void header(const Control& c) { out_.text(packControlHeader(c)); }
    void reportFlags(const Control& c) {
        // Always the two-character form, so a single-flag file gains showTodaysDate on its next
        // write.
        out_.text(codeText(c.newPagePerCostCentre) + codeText(c.showTodaysDate));
    }
    void moreCostCentres(const Control& c) {
        out_.text(joinChar255({c.costCentreName.begin() + 20, c.costCentreName.end()}));
    }
    void captions(const Control& c) {
        out_.text(joinChar255({c.otherDetailLabel.begin(), c.otherDetailLabel.end()}));
    }

    const std::string& str() const { return out_.str(); }

private:
    QuotedListWriter out_;
};

// The items of the control file in file order, line by line: the one list
// that both the reader and the writer follow. C is Control or const Control.
template <typename Io, typename C> void controlItems(Io& io, C& c) {
    // Line 1
    io.header(c);
    // Like the header above, each call reads or writes exactly one item, so the order of calls is
    // the file layout: moving one shifts every item after it.
    io.int32(c.recordCount);
    io.text(c.taxFileNumber);
    io.date(c.commencementDate);
    io.date(c.currentPeriodStart);
    io.date(c.currentPeriodEnd);
    io.date(c.yearStartDate);
    io.date(c.yearEndDate);
    io.endLine();
    // Line 2
    io.code(c.registerType);
    io.int16(c.searchEnabled);
    io.code(c.optionalDataInput);
    io.number(c.entityLuxuryLimit);
    io.code(c.roundingFlag);
    io.code(c.costCentresActive);
    io.int16(c.printMargin);
    io.endLine();
    // Line 3
    io.text(c.glDepreciation);
    io.text(c.glProfitIncome);
    io.text(c.glProfitCapital);
    io.text(c.glSpare1);
    io.text(c.glLossExpense);
    io.text(c.glSpare2);
    io.endLine();
    // Line 4
    io.text(c.defaultFromAsset);
    io.text(c.defaultToAsset);
    io.int16(c.defaultFromClass);
    io.int16(c.defaultToClass);
    io.int16(c.defaultFromCostCentre);
    io.int16(c.defaultToCostCentre);
    io.endLine();
    // Line 5
    io.reportFlags(c);
    io.code(c.defaultBook);
    io.code(c.printReconciliation);
    io.code(c.includeAssetCodes);
    io.code(c.includeSubTotals);
    io.int16(c.defaultSortOption);
    io.code(c.spareOption);
    io.int16(c.abbreviatedReports);
    io.endLine();
    // Lines 6-25: a classification and a cost centre each
    for (std::size_t i = 0; i < 20; ++i) {
        io.text(c.classDescription[i]);
        io.text(c.classGlCost[i]);
        io.text(c.classGlDep[i]);
        io.number(c.classBookRate[i]);
        io.number(c.classTaxRate[i]);
        io.text(c.costCentreName[i]);
        io.endLine();
    }
    // Lines 26-34: spare numbers
    for (int i = 0; i < 9; ++i) {
        io.spareNumber();
        io.endLine();
    }
    // Lines 35-38
    io.code(c.onlyNewlyDisposed, YesNo::No);
    io.endLine();
    io.code(c.onlyNewlyAdded, YesNo::No);
    io.endLine();
    io.moreCostCentres(c);
    io.endLine();
    io.captions(c);
    io.endLine();
    // Lines 39-44: spare texts
    for (int i = 0; i < 6; ++i) {
        io.spareText();
        io.endLine();
    }
    // Line 45
    io.code(c.printZeroWdv, YesNo::Yes);
    io.endLine();
}

} // namespace

std::string packControlHeader(const Control& c) {
    // Starts as 72 spaces; each slot then gets its text with a separator after it, so a title
    // "Main" fills columns 3 to 6, puts the separator in 7 and leaves 8 to 63 as spaces.
    std::string header(kHeaderLength, ' ');
    place(header, 0, inUseMarkerText(c.inUseMarker), 3);
    place(header, kTitleAt, c.registerTitle + kSep255, kTitleSlot);
    place(header, kPasswordAt, c.entityPassword + kSep255, kPasswordSlot);
    return header;
}

static int parseControlItems(std::string_view bytes, const DateSettings& dates, Control& c) {
    ItemReader in(bytes, dates);
    controlItems(in, c);
    return in.error();
}

Status parseControlText(std::string_view bytes, const DateSettings& dates, Control& control) {
    int err = parseControlItems(bytes, dates, control);
    return err == 0 ? Status::success() : Status::failure(err, getControlErrorText(err));
}

Status readControlFile(const std::string& path, const DateSettings& dates, Control& control) {
    std::string bytes;
    // When the file cannot be read, control is left untouched.
    if (int err = readWholeFile(path, bytes)) return Status::failure(err, getControlErrorText(err));
    return parseControlText(bytes, dates, control);
}

std::string controlFileText(const Control& c) {
    ItemWriter out;
    controlItems(out, c);
    return out.str();
}

Status writeControlFile(const std::string& path, const Control& control) {
    // The whole text is built in memory before the atomic write.
    int err = writeFileAtomically(path, controlFileText(control));
    return err == 0 ? Status::success() : Status::failure(err, putControlErrorText(err));
}

std::string getControlErrorText(int error) {
    return withFileErrorReason("Error " + std::to_string(error) + " in GetControl", error);
}

std::string putControlErrorText(int error) {
    std::string text =
        withFileErrorReason("Error " + std::to_string(error) + " in PutControl", error);
    // Error 75 adds a hint that the data is locked or the folder not writable.
    if (error == 75) {
        text += "\n\nYour data is either locked by a previous Windows session or\n"
                "Your Data Directory needs to be Write Enabled by your system Administrator"
                "\n\nRefer to HELP for further information";
    }
    return text;
}

} // namespace vardelin
