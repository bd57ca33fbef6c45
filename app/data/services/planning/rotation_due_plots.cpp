#include "data/services/planning/rotation_due_plots.h"

#include "data/db/garden_database.h"
#include "data/services/planning/crop_rotation_service.h"
#include "data/tables/zones_table.h"

namespace vd {

QStringList currentlyDueZoneIds(GardenDatabase& db, const QDateTime& now) {
    const std::vector<Zone> plots =
        db.zones().select(QStringLiteral("\"kind\" IN (?, ?, ?)"),
                          {enumName(ZoneKind::bed), enumName(ZoneKind::row), enumName(ZoneKind::field)},
                          QStringLiteral("rowid"));
    QStringList ids{};
    if (plots.empty())
        return ids;
    for (const DueZone& due : CropRotationService(db).dueZonesFiltered(plots, now.date().year(), now))
        ids.push_back(due.zoneId);
    return ids;
}

} // namespace vd
