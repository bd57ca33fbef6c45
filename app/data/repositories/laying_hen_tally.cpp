/*
 * Describes to ensureRowTally how hens are summed by flock, kind and dates, and has the tally
 * readied on the caller's connection.
 */
#include "data/repositories/laying_hen_tally.h"

#include "data/db/row_tally.h"

namespace vd {

void LayingHenTally::ensure(GardenDatabase& db) {
    // A missing group size adds 1, a size of 12 adds 12, and a size of 0 or below is not counted.
    // The followed columns are all those that the keys, the condition and the sum read; a column
    // newly used in one of them belongs in that list too, or a change to it would go unnoticed.
    static const RowTallyShape shape{
        .name = QStringLiteral("laying_hen_tally"),
        .table = QStringLiteral("birds"),
        .keys = {QStringLiteral("flock_id"), QStringLiteral("poultry_kind"), QStringLiteral("hatched_date"),
                 QStringLiteral("acquired_date"), QStringLiteral("archived_at")},
        .keyValues = {QStringLiteral("%1.flock_id"), QStringLiteral("%1.poultry_kind"),
                      QStringLiteral("%1.hatched_date"), QStringLiteral("%1.acquired_date"),
                      QStringLiteral("%1.archived_at")},
        .counted = QStringLiteral("%1.sex = 'hen' AND COALESCE(CAST(%1.group_size AS INTEGER), 1) > 0"),
        .followed = {QStringLiteral("flock_id"), QStringLiteral("sex"), QStringLiteral("poultry_kind"),
                     QStringLiteral("hatched_date"), QStringLiteral("acquired_date"),
                     QStringLiteral("archived_at"), QStringLiteral("group_size")},
        .firstAgain = {},
        .fill = {},
        .summed = QStringLiteral("COALESCE(CAST(%1.group_size AS INTEGER), 1)"),
    };
    ensureRowTally(db, shape);
}

} // namespace vd
