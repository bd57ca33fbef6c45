/*
 * Fills each declared table with rows computed from the row number and the requested sizes alone,
 * so nothing has to be read back. The constructor builds one INSERT per table from its declaration
 * and asks valueFor for each column of each row. When the transaction is done it writes the
 * picture files, whose names come from the same photoUuid that gives photo rows their ids and
 * paths.
 */
#include "synthetic/full_schema_garden.h"

#include "data/services/photos/photo_service.h"
#include "data/table/column.h"
#include "data/table/table_base.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vd::synthetic {

namespace {

constexpr std::int64_t kFirstTime = 1'700'000'000;

// A UUID-shaped id the photo store accepts as a photo file name.
QString photoUuid(int n) {
    // Row 7 gives "00000007-0000-4000-8000-000000000000"; the number is padded in decimal, whose
    // digits are also valid hexadecimal.
    return QStringLiteral("%1-0000-4000-8000-000000000000").arg(n, 8, 10, QLatin1Char('0'));
}

bool isIntegerKey(const TableDeclaration& decl, const ColumnInfo& column) {
    return decl.primaryKey.size() == 1 && qstrcmp(decl.primaryKey.front(), column.sqlName) == 0 &&
           qstrcmp(column.sqlType, "INTEGER") == 0;
}

// Integer keys start at 1, so with 3 rows, n = 5 refers to key 5 % 3 + 1 = 3. An unknown table or
// one with a composite key gives NULL. `rows` is a divisor and must be above zero.
SqlValue referenceTo(const QString& table, int n, int rows) {
    const TableDeclaration* target = GardenDatabase::declarationNamed(table);
    if (!target || target->primaryKey.size() != 1)
        return SqlValue{};
    const ColumnInfo* key = target->column(QString::fromLatin1(target->primaryKey.front()));
    if (key && qstrcmp(key->sqlType, "INTEGER") == 0)
        return std::int64_t(n % rows + 1);
    return FullSchemaGarden::rowId(table, n % rows);
}

// The order of the checks matters: keys, references and photo paths are settled before the rule
// that blanks a tenth of the optional values, so that rule does not empty them.
SqlValue valueFor(const TableDeclaration& decl, const ColumnInfo& column, int n, const FullSchemaGardenSize& size) {
    if (isIntegerKey(decl, column))
        return std::int64_t(n + 1);
    if (decl.primaryKey.size() == 1 && qstrcmp(decl.primaryKey.front(), column.sqlName) == 0)
        return decl.name == QStringLiteral("photos") ? photoUuid(n) : FullSchemaGarden::rowId(decl.name, n);
    const QString referenced = column.referencedTable();
    if (!referenced.isEmpty())
        return referenceTo(referenced, n, referenced == QStringLiteral("photos") ? size.photoRows : size.rowsPerTable);
    if (decl.name == QStringLiteral("photos")) {
        if (qstrcmp(column.sqlName, "file_path") == 0)
            return QStringLiteral("photos/") + photoUuid(n) + QStringLiteral(".jpg");
        if (qstrcmp(column.sqlName, "thumbnail_path") == 0)
            return QStringLiteral("photos/") + photoUuid(n) + QStringLiteral("_thumb.jpg");
    }
    // A tenth of the optional values are missing, as in a real garden.
    if (column.nullable && n % 10 == 3)
        return SqlValue{};
    switch (column.kind) {
    case ColumnKind::boolean:
        return std::int64_t(n % 2);
    case ColumnKind::integer:
        return std::int64_t(n * 7 % 1000);
    case ColumnKind::real:
        return n * 0.37 + 0.1;
    case ColumnKind::dateTime:
        return kFirstTime + std::int64_t(n) * 3600;
    case ColumnKind::enumByName:
    case ColumnKind::converter:
        // A column without a list of names, or with an empty one, leaves the switch and gets a
        // value by its SQL type below.
        if (column.enumNames) {
            const auto& values = column.enumNames().values;
            if (!values.empty())
                return values[static_cast<std::size_t>(n) % values.size()];
        }
        break;
    case ColumnKind::text:
        break;
    }
    if (qstrcmp(column.sqlType, "INTEGER") == 0)
        return std::int64_t(n);
    if (qstrcmp(column.sqlType, "REAL") == 0)
        return n * 0.5;
    // The comma and the double quotes are characters a CSV export has to quote, so they occur in
    // every generated text.
    const QString stem = QStringLiteral("%1 %2 #%3, \"note\" ").arg(decl.name, QString::fromLatin1(column.sqlName)).arg(n);
    QString text = stem;
    while (text.size() < size.textBytes)
        text += QStringLiteral("lorem ipsum ");
    // The cut never goes into the stem, so the row number survives even when textBytes is smaller
    // than the stem.
    return text.left(std::max<qsizetype>(size.textBytes, stem.size()));
}

void writePhotoFiles(const FullSchemaGardenSize& size) {
    const QDir photos(PhotoService::photosDir());
    QDir().mkpath(photos.path());
    QByteArray bytes(size.photoBytes, '\0');
    // The unsigned product wraps and its top byte is kept, which gives the same varied bytes on
    // each run. Every picture shares them; a thumbnail is the first eighth, 3072 of 24576 bytes.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
    for (int n = 0; n < size.photoRows; ++n) {
        for (const QString& name : {photoUuid(n) + QStringLiteral(".jpg"), photoUuid(n) + QStringLiteral("_thumb.jpg")}) {
            QFile file(photos.filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(name.endsWith(QStringLiteral("_thumb.jpg")) ? bytes.left(bytes.size() / 8) : bytes);
        }
    }
}

} // namespace

QString FullSchemaGarden::rowId(const QString& table, int n) {
    return table + u'-' + QString::number(n);
}

qint64 FullSchemaGarden::fileBytes() const {
    // Counts the database file alone, not a write-ahead log or journal beside it.
    return QFileInfo(path).size();
}

FullSchemaGarden::FullSchemaGarden(const FullSchemaGardenSize& size) {
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.transaction([&] {
        for (const TableDeclaration* decl : GardenDatabase::allDeclarations()) {
            // Names, marks and the values built below all follow decl->columns, which keeps each
            // value under its own column.
            QStringList names, marks;
            for (const ColumnInfo& column : decl->columns) {
                names << u'"' + QString::fromLatin1(column.sqlName) + u'"';
                marks << QStringLiteral("?");
            }
            // Rows a new file holds already (the device identity, seeded ones) stay as they are.
            const QString sql = QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) VALUES (%3)")
                                    .arg(decl->name, names.join(u','), marks.join(u','));
            const int rows = decl->name == QStringLiteral("photos") ? size.photoRows : size.rowsPerTable;
            for (int n = 0; n < rows; ++n) {
                SqlValues values;
                values.reserve(decl->columns.size());
                for (const ColumnInfo& column : decl->columns)
                    values.push_back(valueFor(*decl, column, n, size));
                db.execute(sql, values);
            }
        }
    });
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    writePhotoFiles(size);
}

} // namespace vd::synthetic
