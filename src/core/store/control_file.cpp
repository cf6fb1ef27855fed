#include "store/control_file.h"

#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/quoted_list.h"

#include <utility>

namespace vardelin {
namespace {

constexpr std::size_t kHeaderLength = 72;
constexpr std::size_t kTitleAt = 3, kTitleSlot = 61;
constexpr std::size_t kPasswordAt = 64, kPasswordSlot = 7;

// Overwrites at most `slot` characters of `line` from `at` with `piece`.
void place(std::string& line, std::size_t at, std::string_view piece, std::size_t slot) {
    std::size_t n = std::min(piece.size(), slot);
    line.replace(at, n, piece.substr(0, n));
}

// The text before the first separator of a header slot; empty when the
// separator is first or missing.
std::string slotText(std::string_view header, std::size_t at, std::size_t slot) {
    return Char255Reader(header.substr(at, slot)).next();
}

// Reads the items in file order into the fields; after the first error every
// further read does nothing, so the fields not reached keep their old values.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : reader_(bytes) {}
    int error() const { return error_; }

    bool text(std::string& field) {
        if (error_) return false;
        std::string value;
        error_ = reader_.readText(value);
        if (error_) return false;
        field = std::move(value);
        return true;
    }
    template <typename Apply> void textThen(Apply apply) {
        std::string value;
        if (text(value)) apply(value);
    }
    void int16(std::int16_t& field) {
        if (!error_) error_ = reader_.readInt16(field);
    }
    void int32(std::int32_t& field) {
        if (!error_) error_ = reader_.readInt32(field);
    }
    void number(double& field) {
        if (!error_) error_ = reader_.readNumber(field);
    }

private:
    QuotedListReader reader_;
    int error_ = 0;
};

void unpackHeader(std::string header, Control& c) {
    if (header.size() < kHeaderLength) header.resize(kHeaderLength, ' ');
    c.inUseMarker = header.substr(0, 3);
    c.registerTitle = slotText(header, kTitleAt, kTitleSlot);
    c.entityPassword = slotText(header, kPasswordAt, kPasswordSlot);
}

void unpackReportFlags(const std::string& flags, Control& c) {
    if (flags.size() == 1) {
        c.newPagePerCostCentre = flags;
        c.showTodaysDate = "N";
    } else if (flags.size() == 2) {
        c.newPagePerCostCentre = flags.substr(0, 1);
        c.showTodaysDate = flags.substr(1, 1);
    }
}

void unpackCostCentres(const std::string& list, Control& c) {
    for (std::size_t i = 20; i < c.costCentreName.size(); ++i) c.costCentreName[i] = " ";
    Char255Reader reader(list);
    for (std::size_t i = 20; i < c.costCentreName.size() && reader.hasSeparator(); ++i)
        c.costCentreName[i] = reader.next();
}

void unpackCaptions(const std::string& list, Control& c) {
    if (isBlank(list)) {
        c.otherDetailLabel = defaultOtherDetailLabels();
        return;
    }
    Char255Reader reader(list);
    for (auto& label : c.otherDetailLabel) label = trim(reader.next());
}

void blankMeans(std::string& field, const char* value) {
    if (isBlank(field)) field = value;
}

} // namespace

std::string packControlHeader(const Control& c) {
    std::string header(kHeaderLength, ' ');
    place(header, 0, c.inUseMarker, 3);
    place(header, kTitleAt, c.registerTitle + kSep255, kTitleSlot);
    place(header, kPasswordAt, c.entityPassword + kSep255, kPasswordSlot);
    return header;
}

static int parseControlItems(std::string_view bytes, const DateSettings& dates, Control& c) {
    ItemReader in(bytes);
    auto date = [&](std::string& field) {
        in.textThen([&](const std::string& v) { field = fromStoredDate(dates, v); });
    };

    // Line 1
    in.textThen([&](const std::string& v) { unpackHeader(v, c); });
    in.int32(c.recordCount);
    in.text(c.taxFileNumber);
    date(c.commencementDate);
    date(c.currentPeriodStart);
    date(c.currentPeriodEnd);
    date(c.yearStartDate);
    date(c.yearEndDate);
    // Line 2
    in.text(c.registerType);
    in.int16(c.searchEnabled);
    in.text(c.optionalDataInput);
    in.number(c.entityLuxuryLimit);
    in.text(c.roundingFlag);
    in.text(c.costCentresActive);
    in.int16(c.printMargin);
    // Line 3
    in.text(c.glDepreciation);
    in.text(c.glProfitIncome);
    in.text(c.glProfitCapital);
    in.text(c.glSpare1);
    in.text(c.glLossExpense);
    in.text(c.glSpare2);
    // Line 4
    in.text(c.defaultFromAsset);
    in.text(c.defaultToAsset);
    in.int16(c.defaultFromClass);
    in.int16(c.defaultToClass);
    in.int16(c.defaultFromCostCentre);
    in.int16(c.defaultToCostCentre);
    // Line 5
    in.textThen([&](const std::string& v) { unpackReportFlags(v, c); });
    in.text(c.defaultBook);
    in.text(c.printReconciliation);
    in.text(c.includeAssetCodes);
    in.text(c.includeSubTotals);
    in.int16(c.defaultSortOption);
    in.text(c.spareOption);
    in.int16(c.abbreviatedReports);
    // Lines 6-25: a classification and a cost centre each
    for (std::size_t i = 0; i < 20; ++i) {
        in.text(c.classDescription[i]);
        in.text(c.classGlCost[i]);
        in.text(c.classGlDep[i]);
        in.number(c.classBookRate[i]);
        in.number(c.classTaxRate[i]);
        in.text(c.costCentreName[i]);
    }
    // Lines 26-34: spare numbers
    for (int i = 0; i < 9; ++i) {
        double spare = 0;
        in.number(spare);
    }
    // Lines 35-38
    if (in.text(c.onlyNewlyDisposed)) blankMeans(c.onlyNewlyDisposed, "N");
    if (in.text(c.onlyNewlyAdded)) blankMeans(c.onlyNewlyAdded, "N");
    in.textThen([&](const std::string& v) { unpackCostCentres(v, c); });
    in.textThen([&](const std::string& v) { unpackCaptions(v, c); });
    // Lines 39-44: spare texts
    for (int i = 0; i < 6; ++i) {
        std::string spare;
        in.text(spare);
    }
    // Line 45
    if (in.text(c.printZeroWdv)) blankMeans(c.printZeroWdv, "Y");
    return in.error();
}

Status parseControlText(std::string_view bytes, const DateSettings& dates, Control& control) {
    int err = parseControlItems(bytes, dates, control);
    return err == 0 ? Status::success() : Status::failure(err, getControlErrorText(err));
}

Status readControlFile(const std::string& path, const DateSettings& dates, Control& control) {
    std::string bytes;
    if (int err = readWholeFile(path, bytes)) return Status::failure(err, getControlErrorText(err));
    return parseControlText(bytes, dates, control);
}

std::string controlFileText(const Control& c) {
    QuotedListWriter out;
    // Line 1
    out.text(packControlHeader(c));
    out.integer(c.recordCount);
    out.text(c.taxFileNumber);
    out.text(c.commencementDate);
    out.text(c.currentPeriodStart);
    out.text(c.currentPeriodEnd);
    out.text(c.yearStartDate);
    out.text(c.yearEndDate);
    out.endLine();
    // Line 2
    out.text(c.registerType);
    out.integer(c.searchEnabled);
    out.text(c.optionalDataInput);
    out.number(c.entityLuxuryLimit);
    out.text(c.roundingFlag);
    out.text(c.costCentresActive);
    out.integer(c.printMargin);
    out.endLine();
    // Line 3
    out.text(c.glDepreciation);
    out.text(c.glProfitIncome);
    out.text(c.glProfitCapital);
    out.text(c.glSpare1);
    out.text(c.glLossExpense);
    out.text(c.glSpare2);
    out.endLine();
    // Line 4
    out.text(c.defaultFromAsset);
    out.text(c.defaultToAsset);
    out.integer(c.defaultFromClass);
    out.integer(c.defaultToClass);
    out.integer(c.defaultFromCostCentre);
    out.integer(c.defaultToCostCentre);
    out.endLine();
    // Line 5
    out.text(c.newPagePerCostCentre.substr(0, 1) + c.showTodaysDate.substr(0, 1));
    out.text(c.defaultBook);
    out.text(c.printReconciliation);
    out.text(c.includeAssetCodes);
    out.text(c.includeSubTotals);
    out.integer(c.defaultSortOption);
    out.text(c.spareOption);
    out.integer(c.abbreviatedReports);
    out.endLine();
    // Lines 6-25
    for (std::size_t i = 0; i < 20; ++i) {
        out.text(c.classDescription[i]);
        out.text(c.classGlCost[i]);
        out.text(c.classGlDep[i]);
        out.number(c.classBookRate[i]);
        out.number(c.classTaxRate[i]);
        out.text(c.costCentreName[i]);
        out.endLine();
    }
    // Lines 26-34
    for (int i = 0; i < 9; ++i) {
        out.integer(0);
        out.endLine();
    }
    // Lines 35-38
    out.text(c.onlyNewlyDisposed);
    out.endLine();
    out.text(c.onlyNewlyAdded);
    out.endLine();
    out.text(joinChar255({c.costCentreName.begin() + 20, c.costCentreName.end()}));
    out.endLine();
    out.text(joinChar255({c.otherDetailLabel.begin(), c.otherDetailLabel.end()}));
    out.endLine();
    // Lines 39-44
    for (int i = 0; i < 6; ++i) {
        out.text(" ");
        out.endLine();
    }
    // Line 45
    out.text(c.printZeroWdv);
    out.endLine();
    return out.str();
}

Status writeControlFile(const std::string& path, const Control& control) {
    int err = writeFileAtomically(path, controlFileText(control));
    return err == 0 ? Status::success() : Status::failure(err, putControlErrorText(err));
}

std::string getControlErrorText(int error) {
    return "Error " + std::to_string(error) + " in GetControl";
}

std::string putControlErrorText(int error) {
    std::string text = "Error " + std::to_string(error) + " in PutControl";
    if (error == 75) {
        text += "\n\nYour data is either locked by a previous Windows session or\n"
                "Your Data Directory needs to be Write Enabled by your system Administrator"
                "\n\nRefer to HELP for further information";
    }
    return text;
}

} // namespace vardelin
