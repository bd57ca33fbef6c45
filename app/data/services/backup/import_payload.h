#pragma once

#include "data/services/backup/public/import_preview.h"
#include "data/sql_value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vd {

// One row of an archive: its columns (indexes into the table's column names) in the file's order.
// A row whose JSON could not be a row of values (a nested object, an array that is no byte list)
// is kept as malformed, so it fails like an insert would.
struct ImportRow {
    std::vector<std::pair<int, SqlValue>> cells;
    bool malformed = false;
};

// The rows of one table of an archive, under the name the archive gives it. The rows are held
// packed (a few bytes a value besides its own) rather than as ImportRow objects, which cost many
// times the file's size; each is unpacked when it is read.
class ImportTable {
public:
    ImportTable() = default;
    explicit ImportTable(QString tableName)
        : name(std::move(tableName)) {}

    QString name;
    QStringList columns; // every column name the rows use, in the order first met

    std::int64_t rowCount() const { return m_rowCount; }
    bool empty() const { return m_rowCount == 0; }
    // The bytes the packed rows take.
    qint64 heldBytes() const { return m_heldBytes; }

    // Calls `visit` with each row in the file's order; the row is only valid during the call.
    void forEachRow(const std::function<void(const ImportRow&)>& visit) const;
    ImportRow firstRow() const;
    const SqlValue* cell(const ImportRow& row, const QString& column) const;

    void appendRow(const ImportRow& row);

private:
    std::vector<std::string> m_chunks; // packed rows; a row never spans two chunks
    std::int64_t m_rowCount = 0;
    qint64 m_heldBytes = 0;
};

// What a restore replaces the database with: the archive's tables in its order.
struct ImportPayload {
    int schemaVersion = 0;
    std::vector<ImportTable> tables;
    // The ZIP the document came from and its photo entries (names checked), restored as files.
    QString archivePath;
    QStringList photoEntries;

    const ImportTable* table(const QString& name) const;
};

} // namespace vd
