#pragma once

#include "data/sql_value.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;
struct DeletedRow;

// Deletion tombstones (deleted_rows): at most one per deleted row, so that sync can pass deletes
// on to peers and take theirs. Only synced tables of the schema are deleted or restored through a
// tombstone, each row named by its key (see TombstoneRowKey); table names from peers are looked
// up and key values bound, never spliced.
class TombstoneRepository {
public:
    static constexpr std::int64_t kLifetimeSeconds = 7'776'000; // 90 days

    explicit TombstoneRepository(GardenDatabase& database)
        : m_db(database) {}

    // Records (or refreshes) this device's tombstone for a row it deleted.
    void record(const QString& entityTable, const QString& rowId,
                const std::optional<QString>& payloadJson = std::nullopt);
    // Deletes the row and records its tombstone with the row as payload, in one transaction.
    // False when the table may not be deleted through a tombstone or the row is not there.
    bool deleteAndRecord(const QString& entityTable, const QString& rowId);
    // The same for every row of a synced table that `where` (the caller's own condition, values
    // bound) matches: each leaves its tombstone. The one way a user's deletion of synced rows goes,
    // so that a paired installation never brings them back. The number deleted.
    int deleteMatchingAndRecord(const QString& entityTable, const QString& where, const SqlValues& binds);
    // Drops the tombstone of a row written again, so that a paired installation does not delete
    // the new row with the old deletion. True when there was one.
    bool forget(const QString& entityTable, const QString& rowId);
    // Puts a deleted row back from its tombstone's payload and drops the tombstone. False when the
    // payload or the table does not allow it.
    bool restore(const DeletedRow& tombstone);
    // Keeps a peer's tombstone (never one carrying this device's own id), the later deletion time winning.
    void persistIncoming(const QDateTime& deletedAt, const QString& entityTable, const QString& deviceId,
                         const std::optional<QString>& payloadJson, const QString& rowId);
    // Deletes the row a peer's tombstone names. A row of an update-guarded table edited in the same
    // second or later stays. A table that is not synced, or a row id that does not fit the table's
    // key, is refused with a log line and deletes nothing. True when a row was deleted.
    bool apply(const QDateTime& deletedAt, const QString& entityTable, const QString& deviceId,
               const QString& rowId);
    // Drops tombstones older than the lifetime; the number dropped.
    int purgeExpired();

private:
    GardenDatabase& m_db;
};

} // namespace vd
