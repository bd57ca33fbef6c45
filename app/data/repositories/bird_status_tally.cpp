#include "data/repositories/bird_status_tally.h"

#include "data/db/row_tally.h"

namespace vd {

void BirdStatusTally::ensure(GardenDatabase& db) {
    static const RowTallyShape shape{
        .name = QStringLiteral("bird_status_tally"),
        .table = QStringLiteral("birds"),
        .keys = {QStringLiteral("flock_id"), QStringLiteral("status")},
        .keyValues = {QStringLiteral("%1.flock_id"), QStringLiteral("%1.status")},
        .counted = {},
        .followed = {QStringLiteral("flock_id"), QStringLiteral("status"), QStringLiteral("group_size")},
        .firstAgain = {},
        .fill = {},
        .summed = QStringLiteral("MAX(COALESCE(%1.group_size, 1), 1)"),
    };
    ensureRowTally(db, shape);
}

} // namespace vd
