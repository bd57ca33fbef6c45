#pragma once

#include <QString>

namespace vd {

class GardenDatabase;

// `planting_rows` is synced but has no id of its own: a tombstone names one of its rows by its
// key, the planting id and the row label (TombstoneRowKey).
QString plantingRowTombstoneId(const QString& plantingId, const QString& rowLabel);

// Deletes one split row with a tombstone carrying it, so a paired installation drops it too.
// True when the row was there.
bool deletePlantingRowWithTombstone(GardenDatabase& db, const QString& plantingId, const QString& rowLabel);

// Deletes the planting's split rows, each with such a tombstone; call it inside the caller's
// transaction. The number deleted.
int deletePlantingRowsWithTombstones(GardenDatabase& db, const QString& plantingId);

} // namespace vd
