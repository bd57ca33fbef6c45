#include "data/services/apiary/hive_mite_reads.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/enums.h"
#include "data/services/apiary/hive_mite_reading_tally.h"

#include <cmath>

namespace vd {

void HiveMiteReads::forEachCountedInspection(GardenDatabase& db,
                                             const std::function<void(const RawRow&)>& onRow) {
    // From the counts' index alone: the order asked is its own, so nothing is sorted.
    forEachRawRow(db,
                  QStringLiteral("SELECT hive_id, inspected_at, varroa_count, rowid FROM hive_inspections "
                                 "WHERE varroa_count IS NOT NULL ORDER BY hive_id, inspected_at"),
                  {}, onRow);
}

void HiveMiteReads::forEachHivesLastInspection(GardenDatabase& db,
                                               const std::function<void(const RawRow&)>& onRow) {
    forEachRawRow(db,
                  QStringLiteral("SELECT h.id, (SELECT max(i.inspected_at) FROM hive_inspections i WHERE "
                                 "i.hive_id = h.id) FROM hives h"),
                  {}, onRow);
}

std::vector<ResultRow> HiveMiteReads::latestOfActiveHives(GardenDatabase& db) {
    // Ranked in one query, whatever the number of hives.
    return db.select(
        QStringLiteral("SELECT hive_id, inspected_at, varroa_count, temperament, brood_pattern_rating FROM ("
                       "SELECT i.*, ROW_NUMBER() OVER (PARTITION BY i.hive_id "
                       "ORDER BY i.inspected_at DESC, i.rowid DESC) AS rank "
                       "FROM hive_inspections AS i INNER JOIN hives AS h ON h.id = i.hive_id "
                       "WHERE h.status = ?) WHERE rank = 1"),
        {enumName(HiveStatus::active)});
}

std::map<QString, HiveMiteReads::Reading> HiveMiteReads::newestOfActiveHives(GardenDatabase& db,
                                                                             const SqlFilter& hives) {
    std::map<QString, Reading> latest;
    // From the connection's table of each hive's newest readings: a row a hive.
    HiveMiteReadingTally::ensure(db);
    for (const auto& r :
         db.select(QStringLiteral("SELECT h.\"id\" AS hive, t.inspected_at, t.varroa_count, "
                                  "t.occurred_at, t.mite_value FROM \"hives\" h JOIN ") +
                       QString::fromLatin1(HiveMiteReadingTally::kTable) +
                       QStringLiteral(" t ON t.hive_id = h.\"id\" WHERE ") + hives.sql +
                       QStringLiteral(" AND h.\"status\" = '") + enumName(HiveStatus::active) + u'\'',
                   hives.binds)) {
        const QString hive = r.text(QStringLiteral("hive"));
        if (!isNull(r.value(QStringLiteral("inspected_at"))))
            latest[hive] = {r.integer(QStringLiteral("inspected_at")),
                            r.integer(QStringLiteral("varroa_count"))};
        if (isNull(r.value(QStringLiteral("occurred_at"))))
            continue;
        const std::int64_t at = r.integer(QStringLiteral("occurred_at"));
        const auto it = latest.find(hive);
        if (it == latest.end() || at > it->second.at)
            latest[hive] = {at, static_cast<std::int64_t>(std::round(r.real(QStringLiteral("mite_value"))))};
    }
    return latest;
}

} // namespace vd
