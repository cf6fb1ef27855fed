/*
 * Checks readCsv, which picks the delimiter, splits quoted and unquoted cells, drops blank lines
 * and a byte-order mark, and records the line each row starts on. When the text is not UTF-8,
 * readCsv reads it as Windows-1252 instead. cellsOf strips a table down to its cell text, so a
 * whole table compares in one expectation.
 */
#include "interchange/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardelin {
namespace {

using Cells = std::vector<std::string>;

// Keeps only the cells of each row, dropping the line numbers so tables compare by content alone.
std::vector<Cells> cellsOf(const CsvTable& t) {
    std::vector<Cells> rows;
    for (const CsvRow& r : t.rows) rows.push_back(r.cells);
    return rows;
}

TEST(CsvReader, DelimitersQuotesAndLineEndsOfTheCommonWriters) {
    const struct {
        const char* what;
        std::string text;
        char delimiter;
        std::vector<Cells> rows;
    } cases[] = {
        {"commas, CR LF", "Code,Cost\r\nA1,100\r\n", ',', {{"Code", "Cost"}, {"A1", "100"}}},
        {"semicolons, LF, no last line end",
         "Code;Cost\nA1;1,5",
         ';',
         {{"Code", "Cost"}, {"A1", "1,5"}}},
        {"tabs", "Code\tCost\nA1\t100\n", '\t', {{"Code", "Cost"}, {"A1", "100"}}},
        {"quoted delimiter and doubled quote",
         "\"Desk, oak\",\"12\"\" wide\"\n",
         ',',
         {{"Desk, oak", "12\" wide"}}},
        {"empty cells kept", "A1,,\n", ',', {{"A1", "", ""}}},
        {"blank lines left out", "A1\n\n\r\nA2\n", ',', {{"A1"}, {"A2"}}},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "Code,Cost\n",
         ',',
         {{"Code", "Cost"}}},
        {"a field over two lines",
         "\"Line one\r\nline two\",B\n",
         ',',
         {{"Line one\nline two", "B"}}},
    };
    // The delimiter is chosen per text from comma, semicolon and tab; in the semicolon case "1,5"
    // stays one cell.
    for (const auto& c : cases) {
        const Result<CsvTable> t = readCsv(c.text);
        ASSERT_TRUE(t.ok()) << c.what;
        EXPECT_EQ(t->delimiter, c.delimiter) << c.what;
        // Inside a quoted field a CR LF comes back as a lone LF, as the two-line case shows.
        EXPECT_EQ(cellsOf(*t), c.rows) << c.what;
        EXPECT_FALSE(t->wasWindows1252) << c.what;
    }
}

TEST(CsvReader, RowsKnowTheLineTheyStartOn) {
    const Result<CsvTable> t = readCsv("Code,Note\nA1,\"two\nlines\"\n\nA2,x\n");
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t->rows.size(), 3u);
    EXPECT_EQ(t->rows[0].line, 1);
    EXPECT_EQ(t->rows[1].line, 2);
    EXPECT_EQ(t->rows[2].line, 5);
}

TEST(CsvReader, TextThatIsNotUtf8IsReadAsWindows1252) {
    const Result<CsvTable> latin = readCsv("Caf\xE9,\x80"
                                           "5\n");
    ASSERT_TRUE(latin.ok());
    // Bytes that are not valid UTF-8 make the whole text read as Windows-1252 and converted to
    // UTF-8.
    EXPECT_TRUE(latin->wasWindows1252);
    EXPECT_EQ(cellsOf(*latin), (std::vector<Cells>{{"Caf\xC3\xA9", "\xE2\x82\xAC"
                                                                   "5"}}));

    const Result<CsvTable> utf8 = readCsv("Caf\xC3\xA9\n");
    ASSERT_TRUE(utf8.ok());
    EXPECT_FALSE(utf8->wasWindows1252);
    EXPECT_EQ(cellsOf(*utf8), (std::vector<Cells>{{"Caf\xC3\xA9"}}));
    // A lead byte cut off at the end is not UTF-8.
    EXPECT_TRUE(readCsv("Caf\xC3")->wasWindows1252);
}

TEST(CsvReader, AQuoteLeftOpenIsRefusedWithItsLine) {
    const Result<CsvTable> t = readCsv("A1,ok\nA2,\"never closed\nA3\n");
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.status().message, "line 2: a quoted item is not closed before the end of the file");
}

} // namespace
} // namespace vardelin
