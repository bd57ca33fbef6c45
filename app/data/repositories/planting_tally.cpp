/*
 * Describes to ensureRowTally how plantings are counted by six columns, with the first rowid of
 * each key, and has the tally readied on the caller's connection.
 */
#include "data/repositories/planting_tally.h"

#include "data/db/row_tally.h"

namespace vd {

// No condition is set, so plantings of any status are counted under their key. The query for a
// key's first planting compares with IS because several of these columns may be null: with = a
// null rating would match nothing, and the key would find no first planting. The keys, their
// values, the followed columns and that query all name the same six columns and have to change
// together.
void PlantingTally::ensure(GardenDatabase& db) {
    // The key's plantings through an index of the same columns: a key's first is its first entry,
    // and the fill walks the index in its order.
    static const RowTallyShape shape{
        .name = QStringLiteral("planting_tally"),
        .table = QStringLiteral("plantings"),
        .keys = {QStringLiteral("variety_id"), QStringLiteral("status"), QStringLiteral("performance_rating"),
                 QStringLiteral("native_establishment"), QStringLiteral("is_native"),
                 QStringLiteral("property_id")},
        .keyValues = {QStringLiteral("%1.variety_id"), QStringLiteral("%1.status"),
                      QStringLiteral("%1.performance_rating"), QStringLiteral("%1.native_establishment"),
                      QStringLiteral("%1.is_native"), QStringLiteral("%1.property_id")},
        .counted = {},
        .followed = {QStringLiteral("variety_id"), QStringLiteral("status"),
                     QStringLiteral("performance_rating"), QStringLiteral("native_establishment"),
                     QStringLiteral("is_native"), QStringLiteral("property_id")},
        .firstAgain = QStringLiteral(
            "SELECT MIN(rowid) FROM plantings WHERE variety_id IS %1.variety_id AND status IS %1.status AND "
            "performance_rating IS %1.performance_rating AND native_establishment IS %1.native_establishment "
            "AND "
            "is_native IS %1.is_native AND property_id IS %1.property_id"),
        .fill = {},
        .summed = {},
    };
    ensureRowTally(db, shape);
}

} // namespace vd
