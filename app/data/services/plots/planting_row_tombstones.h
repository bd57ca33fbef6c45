#pragma once

#include <QString>

namespace vd {

class GardenDatabase;

// `planting_rows` is synced but has no id of its own: sync names one of its rows by its key, the
// planting id and the row label joined by a comma (a planting id never holds one; a label may,
// so the first comma splits).
QString plantingRowTombstoneId(const QString& plantingId, const QString& rowLabel);

// Deletes the planting's split rows, each with a tombstone carrying the row, so a paired
// installation drops them too; call it inside the caller's transaction. The number deleted.
int deletePlantingRowsWithTombstones(GardenDatabase& db, const QString& plantingId);

} // namespace vd
