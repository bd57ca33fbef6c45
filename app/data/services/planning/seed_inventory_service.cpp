#include "data/services/planning/seed_inventory_service.h"

#include "data/db/garden_database.h"
#include "data/services/planning/crop_rotation_service.h"
#include "data/services/planning/tombstoned_delete.h"
#include "data/table/joined_columns.h"
#include "data/tables/seed_inventory_table.h"
#include "platform/clock.h"

#include <QUuid>
#include <algorithm>
#include <map>

namespace vd {

namespace {

const QString kTable = QStringLiteral("seed_inventory");

QString entrySql() {
    static const QString sql =
        QStringLiteral("SELECT ") + joinedColumns(SeedInventoryData::declaration(), QStringLiteral("s")) +
        QStringLiteral(", ") + joinedColumns(Variety::declaration(), QStringLiteral("v")) +
        QStringLiteral(", ") + joinedColumns(Crop::declaration(), QStringLiteral("c")) +
        QStringLiteral(" FROM seed_inventory AS s INNER JOIN varieties AS v ON v.id = s.variety_id "
                       "INNER JOIN crops AS c ON c.id = v.crop_id");
    return sql;
}

// The last year each crop of the inventory grew anywhere, in one grouped query: the latest of
// each planting's archive time, else its start.
std::map<QString, int> lastPlantedYears(GardenDatabase& db) {
    std::map<QString, int> out;
    const auto rows = db.select(
        QStringLiteral(
            "SELECT v.crop_id AS crop_id, MAX(COALESCE(p.archived_at, p.started_date)) AS t "
            "FROM plantings AS p INNER JOIN varieties AS v ON v.id = p.variety_id "
            "WHERE p.status IN (?, ?) AND v.crop_id IN (SELECT sv.crop_id FROM seed_inventory AS si "
            "INNER JOIN varieties AS sv ON sv.id = si.variety_id) "
            "GROUP BY v.crop_id"),
        {enumName(PlantingStatus::active), enumName(PlantingStatus::archived)});
    for (const auto& row : rows)
        out[row.text(QStringLiteral("crop_id"))] =
            propertyYear(QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("t"))));
    return out;
}

} // namespace

const QSet<QString>& SeedInventoryService::watchedTables() {
    static const QSet<QString> tables{kTable, QStringLiteral("varieties"), QStringLiteral("crops")};
    return tables;
}

QString SeedInventoryService::add(const QString& varietyId, const std::optional<QDateTime>& acquiredDate,
                                  DatePrecision acquiredDatePrecision,
                                  const std::optional<QString>& quantityNote,
                                  const std::optional<QString>& source, const std::optional<QString>& note) {
    return m_db.transaction([&] {
        if (const auto existing =
                m_db.seedInventory().selectOne(QStringLiteral("\"variety_id\" = ?"), {varietyId}))
            return existing->id;
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QDateTime now = Clock::now();
        m_db.seedInventory().insert(SeedInventoryCompanion{.id = id,
                                                           .varietyId = varietyId,
                                                           .acquiredDate = acquiredDate,
                                                           .acquiredDatePrecision = acquiredDatePrecision,
                                                           .quantityNote = quantityNote,
                                                           .source = source,
                                                           .note = note,
                                                           .createdAt = now,
                                                           .updatedAt = now});
        return id;
    });
}

void SeedInventoryService::update(const QString& id, const std::optional<QDateTime>& acquiredDate,
                                  DatePrecision acquiredDatePrecision,
                                  const std::optional<QString>& quantityNote,
                                  const std::optional<QString>& source, const std::optional<QString>& note) {
    m_db.seedInventory().update(SeedInventoryCompanion{.acquiredDate = acquiredDate,
                                                       .acquiredDatePrecision = acquiredDatePrecision,
                                                       .quantityNote = quantityNote,
                                                       .source = source,
                                                       .note = note,
                                                       .updatedAt = Clock::now()},
                                QStringLiteral("\"id\" = ?"), {id});
}

void SeedInventoryService::remove(const QString& id) {
    deleteWithTombstone(m_db, kTable, id);
}

bool SeedInventoryService::hasVariety(const QString& varietyId) {
    return m_db.seedInventory().count(QStringLiteral("\"variety_id\" = ?"), {varietyId}) > 0;
}

SeedInventoryService::EntryList SeedInventoryService::entries(GardenDatabase& db) {
    return db.transaction([&] {
        const auto years = lastPlantedYears(db);
        EntryList out;
        for (const auto& row : db.select(entrySql())) {
            SeedInventoryEntry entry{SeedInventoryData::fromResult(row, QStringLiteral("s")),
                                     Variety::fromResult(row, QStringLiteral("v")),
                                     Crop::fromResult(row, QStringLiteral("c")), std::nullopt};
            if (const auto it = years.find(entry.crop.id); it != years.end())
                entry.lastPlantedYear = it->second;
            out.push_back(std::move(entry));
        }
        return out;
    });
}

std::shared_ptr<QueryStream<SeedInventoryService::EntryList>> SeedInventoryService::watch() {
    return m_db.watch<EntryList>(watchedTables(), [](GardenDatabase& db) {
        EntryList list = entries(db);
        const int year = propertyYear(Clock::now());
        constexpr int kNeverPlanted = 1 << 30;
        const auto yearsSince = [&](const SeedInventoryEntry& e) {
            return e.lastPlantedYear ? year - *e.lastPlantedYear : kNeverPlanted;
        };
        std::stable_sort(list.begin(), list.end(),
                         [&](const auto& a, const auto& b) { return yearsSince(a) > yearsSince(b); });
        return list;
    });
}

SeedInventoryService::EntryList SeedInventoryService::staleCandidates(const QDateTime& now) {
    const int year = propertyYear(now);
    EntryList list = entries(m_db);
    std::erase_if(list, [&](const auto& e) { return !e.isStale(year); });
    return list;
}

} // namespace vd
