/*
 * Selects plantings in rowid order as raw rows and has readableRows turn them into plantings, so
 * that a row that fails to convert can be dropped singly.
 */
#include "data/repositories/readable_plantings.h"

#include "data/db/garden_database.h"
#include "data/helpers/readable_rows.h"

namespace vd {

std::vector<Planting> readablePlantings(GardenDatabase& db, const QString& where, const SqlValues& binds,
                                        const QString& reader) {
    return readableRows<Planting>(db.plantings().selectRows(where, binds, QStringLiteral("rowid")),
                                  QStringLiteral("planting"), reader);
}

} // namespace vd
