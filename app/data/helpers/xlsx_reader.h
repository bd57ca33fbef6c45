#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vd {

// A workbook the reader cannot take, with the reason.
class XlsxError : public std::runtime_error {
public:
    enum class Kind {
        notAWorkbook,    // not a ZIP, or a part is missing or is not well-formed XML
        tooLarge,        // a part, or all parts together, inflate past the limits
        doctypeRefused,  // a part declares a DTD
        tooManyColumns,  // a cell past the column limit
        tooManyRows,     // more rows with content than the row limit
        badSharedString, // a cell points past the shared-string table
    };
    XlsxError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Reads the cells of an Excel workbook (.xlsx): the sheet list from the workbook and its
// relationships, shared and inline strings, number formats (dates and times by their style, in
// the 1900 or the 1904 date system) and sparse cells placed by their reference. Every part is
// inflated through a counter and read as a stream, so a small file that inflates to gigabytes is
// refused after the limit, not read whole. Documents with a DTD are refused.
class XlsxReader {
public:
    struct Limits {
        qint64 maxPartBytes = 50LL * 1024 * 1024;
        qint64 maxTotalBytes = 100LL * 1024 * 1024;
        int maxRows = 0;    // rows with content; 0: no limit
        int maxColumns = 0; // a cell with content at this column index or beyond fails; 0: no limit
    };

    // Opens the workbook and reads its sheet list; throws XlsxError.
    explicit XlsxReader(const QByteArray& bytes, Limits limits);
    explicit XlsxReader(const QByteArray& bytes)
        : XlsxReader(bytes, Limits{}) {}
    ~XlsxReader();
    XlsxReader(const XlsxReader&) = delete;
    XlsxReader& operator=(const XlsxReader&) = delete;

    // In workbook order.
    QStringList sheetNames() const;
    // The rows of the named sheet (the first one when it has no such sheet), each cell's text
    // trimmed; rows without any text are left out. No sheets: no rows. Throws XlsxError.
    //   text: as written; booleans "true" / "false"; whole numbers as stored ("2024");
    //   other numbers in their shortest form, whole values with ".0" ("60.0", "60.5");
    //   dates and date-times "yyyy-MM-ddTHH:mm:ssZ"; times "HH:mm:ss".
    std::vector<QStringList> readSheet(const std::optional<QString>& name = std::nullopt);

    // The text of a number cell as above; `format` is how its style shows it.
    enum class NumberFormat { number, date, time, dateTime };
    static QString numberText(const QString& stored, NumberFormat format, bool date1904);
    // Whether a number format code shows a date, a time, both, or a plain number.
    static NumberFormat classifyFormatCode(const QString& code);

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

} // namespace vd
