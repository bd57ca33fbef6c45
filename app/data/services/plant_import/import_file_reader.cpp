#include "data/services/plant_import/public/import_file_reader.h"

#include "data/helpers/csv_reader.h"
#include "data/helpers/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace vd {

namespace {

// A header row above the plants.
constexpr int kMaxGridRows = kMaxImportPlants + 1;

XlsxReader::Limits workbookLimits() {
    XlsxReader::Limits limits;
    limits.maxRows = kMaxGridRows;
    limits.maxColumns = kMaxImportColumns;
    return limits;
}

template <class F> auto readingWorkbook(F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const XlsxError& e) {
        const QString detail = QString::fromStdString(e.what());
        switch (e.kind()) {
        case XlsxError::Kind::tooLarge:
            throw ImportFileError(ImportFileError::Kind::workbookTooLarge, detail);
        case XlsxError::Kind::tooManyColumns:
            throw ImportFileError(ImportFileError::Kind::tooManyColumns, detail);
        case XlsxError::Kind::tooManyRows:
            throw ImportFileError(ImportFileError::Kind::tooManyRows, detail);
        default:
            throw ImportFileError(ImportFileError::Kind::unreadable, detail);
        }
    }
}

// The grid as read, unless a cell is past the length limit.
std::vector<QStringList> withinCellLimit(std::vector<QStringList> grid) {
    for (std::size_t row = 0; row < grid.size(); ++row)
        for (const QString& cell : grid[row])
            if (cell.size() > kMaxImportCellChars)
                throw ImportFileError(ImportFileError::Kind::cellTooLong,
                                      QStringLiteral("a cell of %1 characters").arg(cell.size()),
                                      int(row) + 1);
    return grid;
}

} // namespace

ImportFileError::ImportFileError(Kind kind, const QString& detail, int line)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_line(line) {}

QString ImportFileError::userMessage() const {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    switch (m_kind) {
    case Kind::cannotRead:
        return QStringLiteral("Could not read that file.");
    case Kind::tooLarge:
        return QStringLiteral("That file is larger than %1 MB. Save the plant list on its own and try again.")
            .arg(kMaxImportFileBytes / (1024 * 1024));
    case Kind::notText:
        return QStringLiteral("That file is not plain text. Save it as CSV (UTF-8) and try again.");
    case Kind::unclosedQuote:
        return QStringLiteral("Could not parse that file: the quote opened on line %1 is never closed.")
            .arg(m_line);
    case Kind::tooManyColumns:
        return QStringLiteral(
                   "That file has more than %1 columns. Keep only the plant columns and try again.")
            .arg(kMaxImportColumns);
    case Kind::tooManyRows:
        return QStringLiteral("That file has more than %1 plants. Split it into smaller files.")
            .arg(english.toString(kMaxImportPlants));
    case Kind::cellTooLong:
        return QStringLiteral("Row %1 has a cell longer than %2 characters. Shorten it and try again.")
            .arg(english.toString(m_line), english.toString(kMaxImportCellChars));
    case Kind::workbookTooLarge:
        return QStringLiteral(
            "That workbook is too large to read. Save the plant list as CSV and try again.");
    case Kind::unreadable:
        return QStringLiteral("Could not parse that file. Try saving it as CSV.");
    }
    return QStringLiteral("Could not parse that file. Try saving it as CSV.");
}

QByteArray readImportFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw ImportFileError(ImportFileError::Kind::cannotRead, QStringLiteral("no such file"));
    if (info.size() > kMaxImportFileBytes)
        throw ImportFileError(ImportFileError::Kind::tooLarge, QStringLiteral("%1 bytes").arg(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFileError(ImportFileError::Kind::cannotRead, file.errorString());
    // The file may have grown since it was measured: never read past the limit.
    QByteArray bytes = file.read(kMaxImportFileBytes + 1);
    if (bytes.size() > kMaxImportFileBytes)
        throw ImportFileError(ImportFileError::Kind::tooLarge, QStringLiteral("grew past the limit"));
    if (file.error() != QFileDevice::NoError)
        throw ImportFileError(ImportFileError::Kind::cannotRead, file.errorString());
    return bytes;
}

bool isWorkbookFileName(const QString& fileName) {
    return QFileInfo(fileName).suffix().toLower() == QLatin1String("xlsx");
}

QString decodeImportText(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        text = decoder.decode(bytes.mid(2));
    } else {
        if (bytes.contains('\0'))
            throw ImportFileError(ImportFileError::Kind::notText, QStringLiteral("NUL bytes"));
        text = QString::fromUtf8(bytes);
    }
    if (text.contains(QChar(0)))
        throw ImportFileError(ImportFileError::Kind::notText, QStringLiteral("NUL characters"));
    return text;
}

std::vector<QStringList> parseCsvGrid(const QString& text) {
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(u'\r', u'\n');
    CsvReader::Limits limits;
    limits.maxRecords = kMaxGridRows;
    limits.maxFields = kMaxImportColumns;
    limits.skipBlankRecords = true;
    try {
        return withinCellLimit(CsvReader::read(unified, limits));
    } catch (const CsvError& e) {
        const QString detail = QString::fromStdString(e.what());
        switch (e.kind()) {
        case CsvError::Kind::unclosedQuote:
            throw ImportFileError(ImportFileError::Kind::unclosedQuote, detail, e.line());
        case CsvError::Kind::tooManyFields:
            throw ImportFileError(ImportFileError::Kind::tooManyColumns, detail);
        case CsvError::Kind::tooManyRecords:
            throw ImportFileError(ImportFileError::Kind::tooManyRows, detail);
        }
        throw;
    }
}

QStringList xlsxSheetNames(const QByteArray& bytes) {
    return readingWorkbook([&] { return XlsxReader(bytes, workbookLimits()).sheetNames(); });
}

std::vector<QStringList> parseXlsxGrid(const QByteArray& bytes, const std::optional<QString>& sheetName) {
    return withinCellLimit(
        readingWorkbook([&] { return XlsxReader(bytes, workbookLimits()).readSheet(sheetName); }));
}

} // namespace vd
