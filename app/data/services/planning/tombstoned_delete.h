#pragma once

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"

namespace vd {

// Deletes one row of a list the user keeps (seed, wishlist, perennial plans) and records a
// tombstone without the row, in one transaction: a paired installation drops the row too, while
// the recently-deleted screen, which lists tombstones that carry their row, does not offer it.
// `table` is one of this program's own table names, never a name from outside.
inline void deleteWithTombstone(GardenDatabase& db, const QString& table, const QString& id) {
    db.transaction([&] {
        const int deleted =
            db.execute(QStringLiteral("DELETE FROM \"") + table + QStringLiteral("\" WHERE id = ?"), {id},
                       {TableUpdate{table, UpdateKind::delete_}});
        if (deleted > 0)
            TombstoneRepository(db).record(table, id);
    });
}

} // namespace vd
