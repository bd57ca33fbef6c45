#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

// The limits of a plant-list file: it is outside input, so it is refused before it can use up
// the memory or the time of the program.
inline constexpr qint64 kMaxImportFileBytes = 20LL * 1024 * 1024;
inline constexpr int kMaxImportColumns = 256;
inline constexpr int kMaxImportPlants = 5000;
// The longest cell: far past any name or note, short enough that one cell cannot slow every
// later list of the plants it lands in.
inline constexpr int kMaxImportCellChars = 10000;

// Why a plant-list file was refused, with the words the user is shown.
class ImportFileError : public std::runtime_error {
public:
    enum class Kind {
        cannotRead,       // the file could not be opened or read
        tooLarge,         // over kMaxImportFileBytes
        notText,          // NUL bytes in a CSV (a binary file, or UTF-16 without its mark)
        unclosedQuote,    // a CSV quote that never closes
        tooManyColumns,   // a cell past kMaxImportColumns
        tooManyRows,      // more than kMaxImportPlants plants
        cellTooLong,      // a cell over kMaxImportCellChars; the line is its row (1 is the first)
        workbookTooLarge, // an XLSX part inflating past its limits
        unreadable,       // not a workbook, broken XML, a DTD, a bad shared-string index
    };
    ImportFileError(Kind kind, const QString& detail, int line = 0);
    Kind kind() const { return m_kind; }
    // What the screen says.
    QString userMessage() const;

private:
    Kind m_kind;
    int m_line;
};

// The bytes of the chosen file; its size is checked before anything is read. Throws
// ImportFileError (cannotRead, tooLarge).
QByteArray readImportFile(const QString& path);

// Whether a file name says it is a workbook (".xlsx" in any letter case); everything else is CSV.
bool isWorkbookFileName(const QString& fileName);

// The text of a CSV file: UTF-16 when it starts with its byte-order mark, else UTF-8 with every
// malformed sequence replaced (U+FFFD). NUL characters are refused (ImportFileError::notText).
QString decodeImportText(const QByteArray& bytes);

// The rows of a CSV text: lines ended by CRLF, CR or LF, comma-separated, double-quoted cells
// kept whole, cells untrimmed, rows whose cells are all empty dropped, a leading BOM ignored.
// Throws ImportFileError (unclosedQuote, tooManyColumns, tooManyRows, cellTooLong).
std::vector<QStringList> parseCsvGrid(const QString& text);

// The sheets of a workbook in workbook order; throws ImportFileError.
QStringList xlsxSheetNames(const QByteArray& bytes);
// The rows of the named sheet (the first when it has none by that name); cells trimmed; see
// XlsxReader for the text of numbers and dates. Throws ImportFileError (cellTooLong among them).
std::vector<QStringList> parseXlsxGrid(const QByteArray& bytes, const std::optional<QString>& sheetName);

} // namespace vd
