/*
 * Tests the control file's text form. `controlFileText` writes a Control as 45 lines, each ending
 * in CRLF. `parseControlText` reads them back under given date settings, and
 * `readControlFile`/`writeControlFile` do the same through a real file. The helpers split the text
 * into lines and replace one line, so a test can feed a damaged or differently formatted line into
 * an otherwise valid file. The tests cover round trips, the 72-character header with its slots
 * split by byte 255, lists split by byte 255, flag and date forms, the errors endOfFile,
 * typeMismatch and overflow, and the error texts.
 */
#include "store/control_file.h"

#include "foundation/dates.h"
#include "foundation/status.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vardelin {
namespace {

// Byte 255, which splits the header's slots and the items of the list lines.
const std::string kSep(1, '\xFF');

// Keeps only lines that end in CRLF, so any text after the last CRLF is dropped. For example,
// "a\r\nb" gives {"a"}.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    return lines;
}

// Puts CRLF after every line, so joining a split text that ends in CRLF gives back the same text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The file text of `c` with line `number` (1-based) replaced.
std::string withLine(const Control& c, int number, const std::string& line) {
    // `at` throws if `number` is beyond the line count, which would fail the test instead of
    // writing out of range.
    auto lines = splitLines(controlFileText(c));
    lines.at(number - 1) = line;
    return joinLines(lines);
}

// Every field differs from `newEntityControl()`, so a field that is not written or not read back
// shows up as a mismatch. Dates are formatted in the display format of the given settings.
Control everyFieldSet(const DateSettings& dates) {
    auto date = [&](int y, int m, int d) { return formatDate({y, m, d}, dates.displayDateFormat); };
    Control c;
    c.inUseMarker = InUseMarker::Released;
    c.registerTitle = "Smith Family Trust, \xC9tablissement";
    c.entityPassword = "secret";
    // 32767 is the largest 16-bit signed value.
    c.recordCount = 32767;
    c.taxFileNumber = "123 456 789";
    c.commencementDate = date(1998, 7, 1);
    c.currentPeriodStart = date(2023, 7, 1);
    c.currentPeriodEnd = date(2023, 12, 31);
    c.yearStartDate = date(2023, 7, 1);
    c.yearEndDate = date(2024, 6, 30);
    c.registerType = RegisterType::BookValue;
    c.searchEnabled = 1;
    c.optionalDataInput = YesNo::Yes;
    c.entityLuxuryLimit = 57581.5;
    c.roundingFlag = YesNo::No;
    c.costCentresActive = YesNo::Yes;
    c.printMargin = 9;
    c.glDepreciation = "6-1000";
    c.glProfitIncome = "4-2000";
    c.glProfitCapital = "4-3000";
    c.glSpare1 = "S1";
    c.glLossExpense = "6-4000";
    c.glSpare2 = "S2";
    c.defaultFromAsset = "A       ";
    c.defaultToAsset = "Z       ";
    c.defaultFromClass = 2;
    c.defaultToClass = 19;
    c.defaultFromCostCentre = 3;
    c.defaultToCostCentre = 98;
    c.newPagePerCostCentre = YesNo::Yes;
    c.showTodaysDate = YesNo::Yes;
    c.defaultBook = Book::BookValue;
    c.printReconciliation = YesNo::Yes;
    c.includeAssetCodes = YesNo::Yes;
    c.includeSubTotals = YesNo::Yes;
    c.defaultSortOption = 5;
    // A code that is neither Y nor N must still round-trip.
    c.spareOption = codeFromByte<YesNo>('Q');
    c.abbreviatedReports = 1;
    for (int i = 0; i < 20; ++i) {
        c.classDescription[i] = "Class " + std::to_string(i + 1);
        c.classGlCost[i] = "C" + std::to_string(i);
        c.classGlDep[i] = "D" + std::to_string(i);
        c.classBookRate[i] = 0.1 * (i + 1);
        c.classTaxRate[i] = 100.0 / (i + 3);
        c.otherDetailLabel[i] = "Label " + std::to_string(i + 1);
    }
    for (int i = 0; i < 100; ++i) c.costCentreName[i] = "Centre " + std::to_string(i + 1);
    c.costCentreName[50] = ""; // an empty element in the line-37 list
    c.onlyNewlyDisposed = YesNo::Yes;
    c.onlyNewlyAdded = YesNo::Yes;
    c.printZeroWdv = YesNo::No;
    return c;
}

// Each of the three date orders writes exactly 45 lines and reads back equal to what was written.
TEST(ControlFile, EveryFieldRoundTripsInEachDateOrder) {
    for (int order : {0, 1, 2}) {
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(order));
        const Control written = everyFieldSet(dates);
        const std::string text = controlFileText(written);
        EXPECT_EQ(splitLines(text).size(), 45u);
        Control read = newEntityControl();
        ASSERT_EQ(parseControlText(text, dates, read).error, 0) << order;
        EXPECT_EQ(read, written) << "order " << order;
    }
}

TEST(ControlFile, NewEntityRoundTripsAndKeepsItsSpecialBytes) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const Control fresh = newEntityControl();
    EXPECT_EQ(fresh.otherDetailLabel[6], "Other Details (2)");
    EXPECT_EQ(fresh.costCentreName[99], " ");
    // For a new entity the header is 4 + 1 + 59 + 1 + 7 = 72 characters.
    const std::string header = "XGB " + kSep + std::string(59, ' ') + kSep + std::string(7, ' ');
    EXPECT_EQ(packControlHeader(fresh), header);
    const std::string text = controlFileText(fresh);
    const std::string start = "\"" + header + "\",0,\" \",\"\",\"";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // Starts from the filled control, so equality proves every field was overwritten by the read.
    Control read = everyFieldSet(dates);
    ASSERT_EQ(parseControlText(text, dates, read).error, 0);
    EXPECT_EQ(read, fresh); // the NUL and 255 of the asset range survive too
}

struct HeaderCase {
    const char* what;
    std::string title, password;
    std::string titleBack, passwordBack;
};

// The packed header is always 72 characters. A 60-character title and a 6-character password fit.
// One character more and that slot reads back empty.
TEST(ControlFile, HeaderSlots) {
    const HeaderCase cases[] = {
        {"60-character title", std::string(60, 'T'), "pw", std::string(60, 'T'), "pw"},
        {"61-character title loses its separator", std::string(61, 'T'), "pw", "", "pw"},
        {"empty password", "Title", "", "Title", ""},
        {"6-character password", "Title", "abcdef", "Title", "abcdef"},
        {"7-character password", "Title", "abcdefg", "Title", ""},
        {"quote becomes apostrophe", "Bob's \"shed\"", "a\"b", "Bob's 'shed'", "a'b"},
    };
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    for (const auto& c : cases) {
        Control written = newEntityControl();
        written.registerTitle = c.title;
        written.entityPassword = c.password;
        EXPECT_EQ(packControlHeader(written).size(), 72u);
        Control read;
        ASSERT_EQ(parseControlText(controlFileText(written), dates, read).error, 0) << c.what;
        EXPECT_EQ(read.registerTitle, c.titleBack) << c.what;
        EXPECT_EQ(read.entityPassword, c.passwordBack) << c.what;
    }
}

// The quotes are replaced, so they cannot end a quoted item early. Item 71 keeping its blank shows
// that list positions do not shift.
TEST(ControlFile, QuotesInAnyTextBecomeApostrophes) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control written = newEntityControl();
    written.taxFileNumber = "1\"2";
    written.costCentreName[0] = "\"Head\" office";
    written.costCentreName[70] = "a\"b";
    Control read;
    ASSERT_EQ(parseControlText(controlFileText(written), dates, read).error, 0);
    EXPECT_EQ(read.taxFileNumber, "1'2");
    EXPECT_EQ(read.costCentreName[0], "'Head' office");
    EXPECT_EQ(read.costCentreName[70], "a'b");
    EXPECT_EQ(read.costCentreName[71], " "); // nothing shifted
}

// A header cut short still reads. The first three characters are the in-use marker, and the title
// runs to the separator. The lone "X" reads back as marker "X  " padded to three, with an empty
// title.
TEST(ControlFile, ShortHeaderReadsWithBlanksForTheMissingCharacters) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control c = newEntityControl();
    Control read;
    ASSERT_EQ(parseControlText(
                  withLine(c, 1, "\"RGBMy title" + kSep + "\",3,\"\",\"\",\"\",\"\",\"\",\"\""),
                  dates, read)
                  .error,
              0);
    EXPECT_EQ(read.inUseMarker, InUseMarker::Released);
    EXPECT_EQ(read.registerTitle, "My title");
    EXPECT_EQ(read.entityPassword, "");
    EXPECT_EQ(read.recordCount, 3);

    ASSERT_EQ(parseControlText(withLine(c, 1, "\"X\",0,\"\",\"\",\"\",\"\",\"\",\"\""), dates, read)
                  .error,
              0);
    EXPECT_EQ(inUseMarkerText(read.inUseMarker), "X  ");
    EXPECT_EQ(read.registerTitle, "");
}

TEST(ControlFile, CostCentreListWithFewerSeparatorsLeavesBlanks) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control read = everyFieldSet(dates);
    ASSERT_EQ(parseControlText(
                  withLine(newEntityControl(), 37, "\"A" + kSep + kSep + "C" + kSep + "tail\""),
                  dates, read)
                  .error,
              0);
    EXPECT_EQ(read.costCentreName[20], "A");
    EXPECT_EQ(read.costCentreName[21], "");
    EXPECT_EQ(read.costCentreName[22], "C");
    for (int i = 23; i < 100; ++i) EXPECT_EQ(read.costCentreName[i], " ") << i;
    EXPECT_EQ(read.costCentreName[19], " "); // 1-20 come from lines 6-25
}

// A blank caption line restores the default labels. Otherwise items are trimmed and the text after
// the last separator is dropped: " Tag ", "", "Room" gives "Tag", "", "Room", and the other 17
// labels become empty.
TEST(ControlFile, CaptionLine) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control read = everyFieldSet(dates);
    ASSERT_EQ(parseControlText(withLine(newEntityControl(), 38, "\"   \""), dates, read).error, 0);
    EXPECT_EQ(read.otherDetailLabel, defaultOtherDetailLabels());

    read = everyFieldSet(dates);
    ASSERT_EQ(
        parseControlText(withLine(newEntityControl(), 38, "\" Tag \xFF\xFFRoom\xFFleft over\""),
                         dates, read)
            .error,
        0);
    std::array<std::string, 20> want{"Tag", "", "Room"};
    EXPECT_EQ(read.otherDetailLabel, want);
}

TEST(ControlFile, BlankReportDefaultsAndShortFlags) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control c = newEntityControl();
    c.onlyNewlyDisposed = codeFromText<YesNo>(" ");
    c.onlyNewlyAdded = codeFromText<YesNo>("");
    c.printZeroWdv = codeFromText<YesNo>("  ");
    c.newPagePerCostCentre = YesNo::Yes;
    c.showTodaysDate = codeFromText<YesNo>("");
    Control read = everyFieldSet(dates);
    ASSERT_EQ(parseControlText(controlFileText(c), dates, read).error, 0);
    EXPECT_EQ(read.onlyNewlyDisposed, YesNo::No);
    EXPECT_EQ(read.onlyNewlyAdded, YesNo::No);
    EXPECT_EQ(read.printZeroWdv, YesNo::Yes);
    EXPECT_EQ(read.newPagePerCostCentre, YesNo::Yes); // one character: show date becomes "N"
    EXPECT_EQ(read.showTodaysDate, YesNo::No);

    // Any other length leaves both flags as they were.
    read = everyFieldSet(dates);
    // The item is widened to "NNN", three characters, which leaves both flags at their earlier
    // Yes.
    auto lines = splitLines(controlFileText(c));
    lines[4].replace(0, 3, "\"NNN\"");
    ASSERT_EQ(parseControlText(joinLines(lines), dates, read).error, 0);
    EXPECT_EQ(read.newPagePerCostCentre, YesNo::Yes);
    EXPECT_EQ(read.showTodaysDate, YesNo::Yes);
}

// Eight digits such as "01071998" read as "01/07/1998", and "1/7/23" reads as "01/07/2023". An
// empty date stays empty.
TEST(ControlFile, EightCharacterStoredDatesAreRead) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Control read;
    const std::string line1 = "\"" + packControlHeader(newEntityControl()) +
                              "\",0,\" \",\"01071998\",\"01/07/2023\",\"31122023\",\"1/7/23\",\"\"";
    ASSERT_EQ(parseControlText(withLine(newEntityControl(), 1, line1), dates, read).error, 0);
    EXPECT_EQ(read.commencementDate, "01/07/1998");
    EXPECT_EQ(read.currentPeriodStart, "01/07/2023");
    EXPECT_EQ(read.currentPeriodEnd, "31/12/2023");
    EXPECT_EQ(read.yearStartDate, "01/07/2023");
    EXPECT_EQ(read.yearEndDate, "");
}

// Fields read before the bad item keep their new values (count 12, register type Tax). The failing
// item and the fields after it keep the values from before the read.
TEST(ControlFile, ReadErrorKeepsTheFieldsReadSoFar) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const Control old = everyFieldSet(dates);
    Control fresh = newEntityControl();
    fresh.recordCount = 12;
    // Line 2 item 2 (searchEnabled) is not a number.
    auto lines = splitLines(controlFileText(fresh));
    lines[1] = "\"T\",\"oops\",\"N\",0,\"Y\",\"N\",0";
    Control read = old;
    EXPECT_EQ(parseControlText(joinLines(lines), dates, read).error, errors::typeMismatch);
    EXPECT_EQ(read.recordCount, 12);
    EXPECT_EQ(read.registerType, RegisterType::Tax);
    EXPECT_EQ(read.searchEnabled, old.searchEnabled);
    EXPECT_EQ(read.glDepreciation, old.glDepreciation);

    // 99999 in the same slot is too large, so the error is overflow rather than a type mismatch.
    lines[1] = "\"T\",99999,\"N\",0,\"Y\",\"N\",0";
    EXPECT_EQ(parseControlText(joinLines(lines), dates, read).error, errors::overflow);
}

TEST(ControlFile, TruncatedFilesGiveEndOfFile) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const std::string text = controlFileText(everyFieldSet(dates));
    // Every cut short of the last item is an error; the fields keep a sane state.
    const std::size_t lastItem = text.rfind("\"N\"");
    for (std::size_t n = 0; n < text.size(); ++n) {
        Control read = newEntityControl();
        int err = parseControlText(std::string_view(text).substr(0, n), dates, read).error;
        if (n <= lastItem) {
            ASSERT_EQ(err, errors::endOfFile) << "cut at " << n;
        } else {
            ASSERT_EQ(err, 0) << "cut at " << n;
        }
    }
}

TEST(ControlFile, GarbageNeverCrashes) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const std::string text = controlFileText(everyFieldSet(dates));
    // A fixed seed makes the 2000 rounds the same on every run.
    std::mt19937 random(99);
    // These are the characters the parser acts on, so the random changes hit quoting, separators,
    // line ends and numbers.
    const char alphabet[] = {'"', ',', '\r', '\n', ' ', '0',    '9',
                             '.', '-', 'E',  '/',  'a', '\xFF', '\0'};
    for (int round = 0; round < 2000; ++round) {
        std::string mutated = text;
        for (int k = 0; k < 8; ++k)
            mutated[random() % mutated.size()] = alphabet[random() % sizeof alphabet];
        Control read;
        int err = parseControlText(mutated, dates, read).error;
        // A damaged file must end in one of the four known results, whatever the damage.
        EXPECT_TRUE(err == 0 || err == errors::endOfFile || err == errors::typeMismatch ||
                    err == errors::overflow)
            << err;
    }
    // Five thousand random bytes must never parse as a valid file.
    std::string noise(5000, '\0');
    for (auto& ch : noise) ch = static_cast<char>(random());
    Control read;
    EXPECT_NE(parseControlText(noise, dates, read).error, 0);
}

TEST(ControlFile, FileReadAndWrite) {
    test::TempDir dir;
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const std::string path = dir.file("CONABC.DAM");
    Control read;
    // Reading before any file exists gives fileNotFound.
    EXPECT_EQ(readControlFile(path, dates, read).error, errors::fileNotFound);

    const Control written = everyFieldSet(dates);
    ASSERT_EQ(writeControlFile(path, written).error, 0);
    // The file on disk holds exactly the text form, with no header or trailer added.
    EXPECT_EQ(test::readFileBytes(path), controlFileText(written));
    ASSERT_EQ(readControlFile(path, dates, read).error, 0);
    EXPECT_EQ(read, written);

    // Writing into a folder that does not exist must return an error.
    EXPECT_NE(writeControlFile(dir.file("missing/CONABC.DAM"), written).error, 0);
}

TEST(ControlFile, ErrorMessages) {
    // Each text names the error number and the procedure that failed, then explains the cause.
    EXPECT_EQ(getControlErrorText(13), "Error 13 in GetControl\nText stands where a number "
                                       "should be, so the data is damaged.");
    EXPECT_EQ(putControlErrorText(61), "Error 61 in PutControl\nThe disk is full.");
    EXPECT_EQ(putControlErrorText(75),
              "Error 75 in PutControl\nThe file or folder cannot be reached.\n\n"
              "Your data is either locked by a previous Windows session or\n"
              "Your Data Directory needs to be Write Enabled by your system Administrator\n\n"
              "Refer to HELP for further information");
}

} // namespace
} // namespace vardelin
