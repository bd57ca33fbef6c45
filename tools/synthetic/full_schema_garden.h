#pragma once

// A synthetic garden that fills every table of the schema, for the export benchmark and soak
// tests: `rowsPerTable` rows in each of the 83 tables (texts of about `textBytes`, references
// pointing at rows that exist), `photoRows` photo rows with their picture files under the
// documents folder's "photos" (set the documents folder first). Written through bound
// statements in one transaction, with reference checks off while it fills.
#include "data/db/garden_database.h"

#include <QTemporaryDir>

namespace vd::synthetic {

struct FullSchemaGardenSize {
    int rowsPerTable = 2'000;
    int textBytes = 48;
    int photoRows = 300;
    int photoBytes = 24 * 1024;
};

class FullSchemaGarden {
public:
    explicit FullSchemaGarden(const FullSchemaGardenSize& size);

    // The row ids the generator gives: "<table>-<n>" for text keys, n + 1 for integer ones.
    static QString rowId(const QString& table, int n);
    qint64 fileBytes() const;

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
};

} // namespace vd::synthetic
