#include "data/services/reports/reports_scope_presence_query.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/enums/column_converters.h"

namespace vd {

ReportsScopePresence ReportsScopePresenceQuery::read(GardenDatabase& db,
                                                     const std::optional<QString>& propertyId) {
    // ?1: the scope's location, NULL for every location.
    static const QString kPresenceSql = QStringLiteral(
        "SELECT "
        "EXISTS (SELECT 1 FROM plantings WHERE status <> ?2 "
        "AND (?1 IS NULL OR property_id IS NULL OR property_id = ?1)) AS plantings, "
        "EXISTS (SELECT 1 FROM hives WHERE status = ?3 "
        "AND (?1 IS NULL OR property_id IS NULL OR property_id = ?1)) AS hives, "
        "EXISTS (SELECT 1 FROM livestock WHERE ?1 IS NULL OR property_id IS NULL OR property_id = ?1) "
        "AS livestock, "
        "EXISTS (SELECT 1 FROM birds b JOIN flocks f ON f.id = b.flock_id "
        "WHERE ?1 IS NULL OR f.property_id IS NULL OR f.property_id = ?1) AS birds");
    const SqlValues binds{propertyId ? SqlValue(*propertyId) : SqlValue(),
                          SqlValue(enumName(PlantingStatus::archived)),
                          SqlValue(enumName(HiveStatus::active))};
    const auto row = db.selectFirst(kPresenceSql, binds);
    ReportsScopePresence p;
    if (!row)
        return p;
    p.plantings = row->integer(QStringLiteral("plantings")) != 0;
    p.hives = row->integer(QStringLiteral("hives")) != 0;
    p.livestock = row->integer(QStringLiteral("livestock")) != 0;
    p.birds = row->integer(QStringLiteral("birds")) != 0;
    return p;
}

const QSet<QString>& ReportsScopePresenceQuery::tables() {
    static const QSet<QString> kTables{QStringLiteral("plantings"), QStringLiteral("hives"),
                                       QStringLiteral("flocks"), QStringLiteral("birds"),
                                       QStringLiteral("livestock")};
    return kTables;
}

} // namespace vd
