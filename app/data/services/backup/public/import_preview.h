#pragma once

#include "data/services/sync/public/restore_gap.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

struct ImportPayload;

struct ImportPreview {
    int schemaVersion = 0;
    int appSchemaVersion = 0;
    std::optional<QDateTime> exportedAt;
    std::map<QString, std::int64_t> fileRowCounts;    // every table the archive lists
    std::map<QString, std::int64_t> currentRowCounts; // every table of the schema
    std::shared_ptr<const ImportPayload> payload;

    std::int64_t fileRowCountTotal() const;
    std::int64_t currentRowCountTotal() const;
};

// A current row the archive lacks, which a restore would delete.
struct DeletionLossRow {
    QString table;
    nlohmann::ordered_json row; // column name -> stored value
};

// The current rows of one table a restore would delete, by rowid in storage order: the diff is
// made over ids, and a screen reads the columns it shows only for the rows it pages in
// (ImportService::deletionRows).
struct DeletionLossTable {
    QString table;
    std::vector<std::int64_t> rowIds;
};

// The current rows of one table that the archive holds with other values: a restore puts each
// back as the archive has it.
struct RevertedRows {
    QString table;
    std::int64_t count = 0;
};

// What a restore does to the rows there now, worked out by running it and undoing it, so it
// counts exactly what the restore itself keeps, whatever the archive's version.
struct DeletionDiff {
    std::vector<DeletionLossTable> tables; // in schema order; none without losses
    std::vector<RevertedRows> reverted;    // in schema order; none without changes
    QStringList keptTables;                // tables with rows that a restore leaves as they are

    std::int64_t count() const;
    std::int64_t revertedCount() const;
    bool empty() const { return tables.empty(); }
};

struct RestoreResult {
    std::int64_t rowsRestored = 0;
    std::vector<RestoreGap> gaps;
    // Whether a restore point of the data it replaced was written first (one that cannot be
    // written does not stop a restore).
    bool restorePointSaved = false;
};

} // namespace vd
