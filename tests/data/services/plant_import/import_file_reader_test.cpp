/*
 * Tests the path from an import file to plant rows: reading the bytes under a size cap, turning
 * CSV text or a workbook into a grid of strings, mapping columns by their header and extracting
 * rows. CSV bytes are decoded before they are parsed, while workbook bytes go straight to the grid
 * reader. Both readers give the same grid type, so the mapping does not care where a grid came
 * from. Limits on file size, rows, columns, cell length and inflated size are checked on both
 * sides where practical, and refusals arrive as an ImportFileError whose kind tells the reason.
 */
#include "data/services/plant_import/public/import_file_reader.h"

#include "data/helpers/xlsx_reader.h"
#include "data/services/plant_import/public/import_column_mapping.h"
#include "data/services/plant_import/public/import_paste_parser.h"
#include "support/local_zone.h"
#include "support/test_workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Grid = std::vector<QStringList>;
using test::TestSheet;
using test::workbook;

QStringList row(std::initializer_list<const char*> cells) {
    QStringList out;
    for (const char* c : cells)
        out.push_back(QString::fromUtf8(c));
    return out;
}

// Runs a read that has to fail and returns the reason. If nothing is thrown, the failure is
// recorded first, so the cannotRead returned as a filler cannot let a test pass. Other exception
// types are not caught here.
ImportFileError::Kind refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const ImportFileError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "the input was accepted";
    return ImportFileError::Kind::cannotRead;
}

TEST(ImportCsvGridTest, LineEndsQuotesAndMarksGiveTheSameGrid) {
    const Grid expected{row({"Plant", "Variety"}), row({"Tomato", "Roma, San Marzano"}), row({"Kale", " "})};
    // The inputs differ in line ends (CRLF, CR, LF), in whether the last line is ended, and in a
    // leading UTF-8 mark, which must not stick to the first cell. The third also has a line with
    // just a comma and an empty line; both vanish, while the blank cell after Kale is kept as a
    // space.
    for (const char* text : {"Plant,Variety\r\nTomato,\"Roma, San Marzano\"\r\nKale, \r\n",
                             "Plant,Variety\rTomato,\"Roma, San Marzano\"\rKale, ",
                             "\xEF\xBB\xBFPlant,Variety\nTomato,\"Roma, San Marzano\"\n,\n\nKale, \n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseCsvGrid(decodeImportText(QByteArray(text))), expected);
    }
    // A quoted cell keeps its line break and its doubled quotes.
    EXPECT_EQ(parseCsvGrid(QStringLiteral("Name,Notes\nPea,\"sown \"\"early\"\"\r\nsecond line\"\n")),
              (Grid{row({"Name", "Notes"}), row({"Pea", "sown \"early\"\nsecond line"})}));
    EXPECT_TRUE(parseCsvGrid(QString()).empty());
}

TEST(ImportCsvGridTest, BadBytesAreReplacedAndUtf16IsRead) {
    // A lone E9 byte is not valid UTF-8. It becomes one replacement character and the rest of the
    // row survives, instead of the file being refused.
    const QString bad = decodeImportText(QByteArray("Tomate\xE9s,Roma\n"));
    EXPECT_EQ(parseCsvGrid(bad),
              (Grid{QStringList{QStringLiteral("Tomate\uFFFDs"), QStringLiteral("Roma")}}));
    QByteArray utf16("\xFF\xFE");
    // Writes each unit low byte first, as the FF FE mark announces. The one-byte arrays carry the
    // zero high bytes, which a C string would cut off.
    for (const QChar c : QStringLiteral("Basil,Genovese\n"))
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    EXPECT_EQ(parseCsvGrid(decodeImportText(utf16)), (Grid{row({"Basil", "Genovese"})}));
}

TEST(ImportCsvGridTest, UnreadableTextIsRefusedWithItsReason) {
    // The length is passed explicitly because the constructor would otherwise stop at the zero
    // byte. Without a UTF-16 mark, such a byte means the input is not text.
    EXPECT_EQ(refusal([] { decodeImportText(QByteArray("Tomato\0Roma", 11)); }),
              ImportFileError::Kind::notText);
    EXPECT_EQ(refusal([] { parseCsvGrid(QStringLiteral("Name\nTomato,\"Roma\nKale\n")); }),
              ImportFileError::Kind::unclosedQuote);
    try {
        parseCsvGrid(QStringLiteral("Name\nTomato,\"Roma\nKale\n"));
    } catch (const ImportFileError& e) {
        // The message names the line where the quote opened, not the end of the text where the
        // parser noticed it.
        EXPECT_EQ(e.userMessage(),
                  QStringLiteral("Could not parse that file: the quote opened on line 2 is never closed."));
    }
    // 256 commas make 257 cells, one too many even though all are blank. The next check has 255
    // commas and so exactly 256 cells.
    EXPECT_EQ(refusal([] { parseCsvGrid(QString(256, u',') + u'\n'); }),
              ImportFileError::Kind::tooManyColumns);
    EXPECT_NO_THROW(parseCsvGrid(QString(255, u',') + QStringLiteral("x\n")));
    QString many = QStringLiteral("Name\n");
    for (int i = 0; i < kMaxImportPlants; ++i)
        many += QStringLiteral("Plant %1\n").arg(i);
    // One row beyond the plant limit is allowed, which leaves room for the header.
    EXPECT_EQ(parseCsvGrid(many).size(), std::size_t(kMaxImportPlants) + 1);
    EXPECT_EQ(refusal([&] { parseCsvGrid(many + QStringLiteral("One more\n")); }),
              ImportFileError::Kind::tooManyRows);
}

TEST(ImportFileTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxImportFileBytes + 1)); // sparse: nothing to read but its size
    f.close();
    EXPECT_EQ(refusal([&] { readImportFile(path); }), ImportFileError::Kind::tooLarge);
    EXPECT_EQ(refusal([&] { readImportFile(dir.filePath(QStringLiteral("missing.csv"))); }),
              ImportFileError::Kind::cannotRead);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Tomato\n");
    f.close();
    // The same path is accepted once the file is small, so the earlier refusal came from its size
    // alone.
    EXPECT_EQ(readImportFile(path), QByteArray("Tomato\n"));
    // The extension is compared without regard to case, and the older xls format does not count as
    // a workbook.
    EXPECT_TRUE(isWorkbookFileName(QStringLiteral("Plants.XLSX")));
    EXPECT_FALSE(isWorkbookFileName(QStringLiteral("plants.xls")));
    EXPECT_FALSE(isWorkbookFileName(QStringLiteral("plants")));
}

// Styles: 0 general, 1 a date, 2 a date and time, 3 a time, 4 a custom day-month-year code.
QByteArray styledBook(const QByteArray& rows, bool date1904 = false) {
    // A cell's s attribute is a position in the format list, not a format id: s=2 picks 22, and
    // s=4 picks 164, whose code is given beside it. The third shared string is split into two runs
    // that must be joined to Tomato, with its phonetic text left out.
    return workbook({{QStringLiteral("Plants"), rows}},
                    "<si><t>Plant</t></si><si><t>Planted</t></si><si><r><t>Toma</t></r><r><t>to</t></r>"
                    "<rPh><t>phonetic</t></rPh></si>",
                    {0, 14, 22, 21, 164}, {{164, QStringLiteral("dd/mm/yyyy;@")}}, date1904);
}

TEST(ImportXlsxGridTest, CellsReadAsTheirTextNumbersAndDates) {
    const QByteArray bytes = styledBook(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>2024</v></c>"
        "<c r=\"C2\" s=\"1\"><v>45415</v></c><c r=\"D2\" s=\"2\"><v>45415.75</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t> Basil </t></is></c><c r=\"B4\"><v>60</v></c>"
        "<c r=\"C4\"><v>60.5</v></c><c r=\"D4\"><v>6E1</v></c><c r=\"E4\" t=\"b\"><v>1</v></c>"
        "<c r=\"F4\" s=\"3\"><v>0.5</v></c><c r=\"G4\" s=\"4\"><v>45415</v></c><c r=\"H4\" "
        "t=\"str\"><v>x</v></c>"
        "</row><row r=\"5\"><c r=\"A5\" s=\"1\"/></row>");
    const Grid grid = parseXlsxGrid(bytes, std::nullopt);
    // The missing B1 is filled with an empty cell so that Planted stays in the third column, while
    // the absent row 3 and the empty row 5 give no grid row. 45415.75 is 18:00 because the
    // fraction is a part of the day. A number without a date format stays a number, and 6E1 reads
    // as 60.0. Unlike a CSV cell, the inline text loses its outer spaces.
    EXPECT_EQ(grid,
              (Grid{row({"Plant", "", "Planted"}),
                    row({"Tomato", "2024", "2024-05-03T00:00:00Z", "2024-05-03T18:00:00Z"}),
                    row({"Basil", "60", "60.5", "60.0", "true", "12:00:00", "2024-05-03T00:00:00Z", "x"})}));
    // A date cell in the planted column becomes a day.
    ColumnMapping mapping = detectMapping(grid.front());
    EXPECT_EQ(mapping.plantedDate, 2);
    // An unusable date leaves only that field empty; the plant itself is still imported.
    const auto rows = gridToRows(grid, mapping, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].plantedDate, QDate(2024, 5, 3));
    EXPECT_EQ(rows[0].plantedPrecision, DatePrecision::day);
    EXPECT_EQ(rows[1].plantedDate, std::nullopt); // 60.5 is no date
}

TEST(ImportXlsxGridTest, ADateStaysItsDayInAnyZone) {
    // Midnight UTC on 3 May is still 17:00 on 2 May in Los Angeles, and local midnight in
    // Kiritimati falls on the previous UTC day. A conversion in either direction would therefore
    // shift the day in one of these zones.
    for (const char* zone : {"America/Los_Angeles", "Pacific/Kiritimati", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        test::LocalZone local(zone);
        const Grid grid = parseXlsxGrid(styledBook("<row><c s=\"1\"><v>45415</v></c></row>"), std::nullopt);
        ASSERT_EQ(grid.size(), 1u);
        EXPECT_EQ(parsePlantedDate(grid[0][0]), (PlantedDate{QDate(2024, 5, 3), DatePrecision::day}));
    }
}

TEST(ImportXlsxGridTest, BothDateSystemsAndTheirEdges) {
    const struct {
        const char* stored;
        bool date1904;
        const char* text;
    } cases[] = {
        {"45415", false, "2024-05-03T00:00:00Z"},
        {"43953", true, "2024-05-03T00:00:00Z"},
        {"1", false, "1900-01-01T00:00:00Z"},
        {"59", false, "1900-02-28T00:00:00Z"},
        {"61", false, "1900-03-01T00:00:00Z"},
        {"0", true, "1904-01-01T00:00:00Z"},
        {"45415.99999999", false, "2024-05-04T00:00:00Z"},
    };
    // The two systems lie 1462 days apart: 45415 - 43953 = 1462. In the 1900 system serial 60 is a
    // 29 February that never existed, so 59 and 61 are neighbouring days. The last case is under a
    // millisecond short of midnight and rounds up to the next day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(
            XlsxReader::numberText(QString::fromLatin1(c.stored), XlsxReader::NumberFormat::date, c.date1904),
            QString::fromLatin1(c.text));
    }
}

TEST(ImportXlsxGridTest, TheDateSystemComesFromTheWorkbook) {
    // Read in the 1900 system, the same serial would be 2 May 2020, so the expected day proves
    // that the workbook's flag reaches the cell reader.
    const Grid grid = parseXlsxGrid(styledBook("<row><c s=\"1\"><v>43953</v></c></row>", true), std::nullopt);
    EXPECT_EQ(grid, (Grid{row({"2024-05-03T00:00:00Z"})}));
}

TEST(ImportXlsxGridTest, FormatCodesTellDatesFromNumbers) {
    using F = XlsxReader::NumberFormat;
    const struct {
        const char* code;
        F kind;
    } cases[] = {{"General", F::number},
                 {"0.00", F::number},
                 {"#,##0;[Red]-#,##0", F::number},
                 {"yyyy-mm-dd", F::date},
                 {"[$-409]mmm d, yyyy", F::date},
                 {"mmm", F::date},
                 {"h:mm AM/PM", F::time},
                 {"[h]:mm", F::time},
                 {"d/m/yy h:mm", F::dateTime},
                 {"\"day\" 0", F::number},
                 {"0.0E+00", F::number}};
    // Letters in a quoted text or a colour such as [Red] must not count as date parts, yet the
    // bracketed [h] is a real hour field. An m beside hours means minutes, so h:mm is a time,
    // while mmm alone is a month and so a date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(XlsxReader::classifyFormatCode(QString::fromLatin1(c.code)), c.kind);
    }
}

TEST(ImportXlsxGridTest, SheetsAreChosenByNameElseTheFirst) {
    const QByteArray bytes =
        workbook({{QStringLiteral("Notes"), "<row><c t=\"inlineStr\"><is><t>read me</t></is></c></row>"},
                  {QStringLiteral("Plants"), "<row><c t=\"inlineStr\"><is><t>Kale</t></is></c></row>"}});
    EXPECT_EQ(xlsxSheetNames(bytes), (QStringList{QStringLiteral("Notes"), QStringLiteral("Plants")}));
    EXPECT_EQ(parseXlsxGrid(bytes, QStringLiteral("Plants")), (Grid{row({"Kale"})}));
    // An unknown sheet name is no error; it falls back to the first sheet in workbook order.
    EXPECT_EQ(parseXlsxGrid(bytes, QStringLiteral("Missing")), (Grid{row({"read me"})}));
    EXPECT_EQ(parseXlsxGrid(bytes, std::nullopt), (Grid{row({"read me"})}));
    // A workbook without sheets gives empty results instead of a refusal.
    const QByteArray none = workbook({});
    EXPECT_TRUE(xlsxSheetNames(none).isEmpty());
    EXPECT_TRUE(parseXlsxGrid(none, std::nullopt).empty());
}

// A 19-million-character variety name fits the file cap; it is refused at the reader, naming its row.
TEST(ImportCsvGridTest, ACellPastTheLengthLimitIsRefusedWithItsRow) {
    // Long enough to pass the cell limit many times over, in the third row of its text.
    const QString huge(19 * 1000 * 1000, u'x');
    const struct {
        const char* what;
        std::function<Grid()> read;
        int row; // 0: read
    } cases[] = {
        {"a 19-million-character CSV cell",
         [&] { return parseCsvGrid(QStringLiteral("Name,Variety\nTomato,Roma\nKale,") + huge + u'\n'); }, 3},
        {"a cell one past the limit", [] { return parseCsvGrid(QString(kMaxImportCellChars + 1, u'n')); }, 1},
        {"a cell at the limit", [] { return parseCsvGrid(QString(kMaxImportCellChars, u'n')); }, 0},
        {"a long workbook cell",
         [] {
             // Placed in the second row, after a valid one, to show that the workbook reader
             // counts rows from 1 as the CSV reader does.
             const QByteArray cell =
                 "<c t=\"inlineStr\"><is><t>" + QByteArray(kMaxImportCellChars + 1, 'w') + "</t></is></c>";
             return parseXlsxGrid(
                 workbook({{QStringLiteral("S"), "<row><c><v>1</v></c></row><row>" + cell + "</row>"}}),
                 std::nullopt);
         },
         2},
    };
    for (const auto& c : cases) {
        try {
            // A case with a row number must throw, and reaching the next line with one fails. A
            // case with 0 must be read, since the message expected below would then name row 0.
            const Grid grid = c.read();
            EXPECT_EQ(c.row, 0) << c.what << " was read";
        } catch (const ImportFileError& e) {
            EXPECT_EQ(e.kind(), ImportFileError::Kind::cellTooLong) << c.what;
            EXPECT_EQ(e.userMessage(),
                      QStringLiteral("Row %1 has a cell longer than 10,000 characters. Shorten "
                                     "it and try again.")
                          .arg(c.row))
                << c.what;
        }
    }
}

TEST(ImportXlsxGridTest, BrokenOrHostileWorkbooksAreRefused) {
    using K = ImportFileError::Kind;
    EXPECT_EQ(refusal([] { parseXlsxGrid(QByteArray("Plant,Variety\n"), std::nullopt); }), K::unreadable);
    // Points to shared string 7 in a workbook that has no shared strings; the bad index is
    // refused, not read as an empty cell.
    EXPECT_EQ(refusal([] {
                  parseXlsxGrid(workbook({{QStringLiteral("S"), "<row><c t=\"s\"><v>7</v></c></row>"}}),
                                std::nullopt);
              }),
              K::unreadable);
    EXPECT_EQ(refusal([] {
                  // IV is column 9 * 26 + 22 = 256, the last one allowed, and IW is 257. The
                  // position comes from the cell reference, so a single cell is enough to pass the
                  // limit.
                  parseXlsxGrid(workbook({{QStringLiteral("S"), "<row><c r=\"IW1\"><v>1</v></c></row>"}}),
                                std::nullopt);
              }),
              K::tooManyColumns);
    EXPECT_NO_THROW(parseXlsxGrid(workbook({{QStringLiteral("S"), "<row><c r=\"IV1\"><v>1</v></c></row>"}}),
                                  std::nullopt));
    EXPECT_EQ(refusal([] {
                  // The workbook without sheets is readable elsewhere in these tests, so here it
                  // is the document type declaration that causes the refusal.
                  xlsxSheetNames(
                      workbook({}, {}, {}, {}, false, "<!DOCTYPE workbook [<!ENTITY a \"aaaaaaaaaa\">]>"));
              }),
              K::unreadable);
    QByteArray rows;
    // The loop includes both ends and makes kMaxImportPlants + 2 rows, one more than the plants
    // plus a header.
    for (int i = 0; i <= kMaxImportPlants + 1; ++i)
        rows += "<row><c><v>" + QByteArray::number(i) + "</v></c></row>";
    EXPECT_EQ(refusal([&] {
                  parseXlsxGrid(workbook({{QStringLiteral("S"), rows}}), std::nullopt);
              }),
              K::tooManyRows);
}

TEST(ImportXlsxGridTest, APartThatInflatesPastTheLimitIsRefusedWhileInflating) {
    // A gigabyte of zeros squeezes into about a megabyte; only the first 50 MB are ever inflated.
    const QByteArray bytes = test::zipParts(
        {{QStringLiteral("xl/workbook.xml"),
          test::text("<?xml version=\"1.0\"?><workbook><sheets><sheet name=\"S\" r:id=\"rId1\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
                     "</sheets></workbook>")},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          [](QIODevice& out) {
              out.write("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>");
              const QByteArray zeros(1 << 20, '0');
              // Writes the part as 1024 blocks of one MiB each, so the test itself does not hold
              // the whole gigabyte in memory.
              for (int i = 0; i < 1024; ++i)
                  out.write(zeros);
              out.write("</t></is></c></row></sheetData></worksheet>");
          }}},
        1);
    // The packed file is below the file cap, so the refusal must come from the inflated size.
    ASSERT_LT(bytes.size(), kMaxImportFileBytes);
    // Listing the sheet names succeeds because it does not need the huge sheet part.
    EXPECT_EQ(xlsxSheetNames(bytes), QStringList{QStringLiteral("S")});
    EXPECT_EQ(refusal([&] { parseXlsxGrid(bytes, std::nullopt); }), ImportFileError::Kind::workbookTooLarge);
}

TEST(ImportColumnMappingTest, TheFirstRowTellsWhetherItIsAHeader) {
    const struct {
        QStringList cells;
        bool header;
    } cases[] = {
        {row({"Tomato", "Roma"}), true},
        {row({"Tomato", "2024"}), false},
        {row({" ", ""}), false},
        {row({"Plant", "12"}), true},
        {row({}), false},
        {row({"Kale", "-1.5e3"}), false},
    };
    // Text alone is taken for a header, so Tomato, Roma counts as one. A numeric cell, also in
    // exponent form, speaks against it unless another cell is a known column name: Plant, 12 is
    // still a header. Blank and empty rows are not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells.join(u'|').toStdString());
        EXPECT_EQ(looksLikeHeader(c.cells), c.header);
    }
}

TEST(ImportColumnMappingTest, TheFirstColumnNamingAFieldWins) {
    const ColumnMapping twice = detectMapping(row({"Name", "Variety", "Cultivar", "Bed"}));
    // Variety and Cultivar both name the variety field, and the first, column 1, keeps it. Fields
    // that no column names stay at -1.
    EXPECT_EQ(twice.name, 0);
    EXPECT_EQ(twice.variety, 1);
    EXPECT_EQ(twice.location, 3);
    EXPECT_EQ(twice.latin, -1);
    const ColumnMapping plain = detectMapping(row({"Tomato", "Roma"}));
    // With no known column name, the first column is taken as the plant name, so a plain list can
    // still be imported. An empty row gets the same mapping.
    EXPECT_EQ(plain, (ColumnMapping{.name = 0}));
    EXPECT_EQ(detectMapping({}), (ColumnMapping{.name = 0}));
}

TEST(ImportColumnMappingTest, ShortRowsAndBlankNamesAreReadAsFarAsTheyGo) {
    const Grid grid{row({"Name", "Notes", "Variety"}), row({"Tomato"}), row({"  ", "x", "Roma"}),
                    row({" Kale ", "", " Lacinato "})};
    ColumnMapping mapping = detectMapping(grid.front());
    const auto rows = gridToRows(grid, mapping, true);
    // The row with a blank name is dropped although it has a variety. Tomato's row ends before the
    // variety column and gives no value there instead of reading past its end; names and varieties
    // are trimmed.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Tomato"));
    EXPECT_EQ(rows[0].variety, std::nullopt);
    EXPECT_EQ(rows[1].name, QStringLiteral("Kale"));
    EXPECT_EQ(rows[1].variety, QStringLiteral("Lacinato"));
    // Without the header flag the header row is a plant too.
    EXPECT_EQ(gridToRows(grid, mapping, false).size(), 3u);
}

} // namespace
} // namespace vd
