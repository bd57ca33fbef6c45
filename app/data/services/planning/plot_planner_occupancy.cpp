// The occupancy operations of the plot planner: what stands in each plot or is reserved for it.
#include "data/db/garden_database.h"
#include "data/repositories/planting_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/planning/planning_place.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/plot_links/plot_link_key.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {

const QString kLinkedPlantings = QStringLiteral(
    "SELECT p.id AS planting_id, p.status AS status, c.name AS crop_name, v.name AS variety_name, "
    "c.rotation_family AS rotation_family, c.is_perennial AS is_perennial, pz.zone_id AS zone_id "
    "FROM planting_zones AS pz "
    "INNER JOIN plantings AS p ON p.id = pz.planting_id "
    "INNER JOIN varieties AS v ON v.id = p.variety_id "
    "INNER JOIN crops AS c ON c.id = v.crop_id ");

const QString kLinkTable = QStringLiteral("planting_zones");

std::vector<QString> activePlantingIdsIn(GardenDatabase& db, const QString& zoneId) {
    std::vector<QString> ids{};
    for (const auto& row : db.select(QStringLiteral("SELECT p.id AS id FROM planting_zones AS pz "
                                                    "INNER JOIN plantings AS p ON p.id = pz.planting_id "
                                                    "WHERE pz.zone_id = ? AND p.status = ?"),
                                     {zoneId, enumName(PlantingStatus::active)}))
        ids.push_back(row.text(QStringLiteral("id")));
    return ids;
}

} // namespace

const QSet<QString>& PlotPlannerService::occupancyTables() {
    // kv_cache holds the active place.
    static const QSet<QString> tables{kLinkTable,
                                      QStringLiteral("plantings"),
                                      QStringLiteral("varieties"),
                                      QStringLiteral("crops"),
                                      QStringLiteral("zones"),
                                      QStringLiteral("properties"),
                                      QStringLiteral("kv_cache")};
    return tables;
}

std::shared_ptr<QueryStream<PlotPlannerService::OccupantsByZone>>
PlotPlannerService::watchOccupants(GardenDatabase& db, const std::optional<QString>& placeId) {
    return db.watch<OccupantsByZone>(occupancyTables(), [placeId](GardenDatabase& own) {
        // Occupancy needs no frost dates: a source that has none keeps the stream off the network.
        class NoFrostDates : public FrostDateSource {
        public:
            std::optional<FrostDates> resolve(const std::optional<QString>&, std::optional<double>,
                                              std::optional<double>) const override {
                return std::nullopt;
            }
        };
        const NoFrostDates none;
        return PlotPlannerService(own, none).occupantsByZone(placeId);
    });
}

PlotPlannerService::OccupantsByZone
PlotPlannerService::occupantsByZone(const std::optional<QString>& placeId) {
    QString where = QStringLiteral("p.status IN (?, ?)");
    SqlValues binds{enumName(PlantingStatus::active), enumName(PlantingStatus::planned)};
    PlanningPlace::addOwned(where, binds, QStringLiteral("z.property_id"),
                            PlanningPlace::resolve(m_db, placeId));
    std::map<QString, std::vector<PlotOccupantRow>> out;
    for (const auto& row : m_db.select(
             kLinkedPlantings + QStringLiteral("INNER JOIN zones AS z ON z.id = pz.zone_id WHERE ") + where,
             binds))
        out[row.text(QStringLiteral("zone_id"))].push_back(PlotOccupantRow{
            .plantingId = row.text(QStringLiteral("planting_id")),
            .cropName = row.text(QStringLiteral("crop_name")),
            .varietyName = row.text(QStringLiteral("variety_name")),
            .family = enumFromName<RotationFamily>(row.text(QStringLiteral("rotation_family"))),
            .status = enumFromName<PlantingStatus>(row.text(QStringLiteral("status")))
                          .value_or(PlantingStatus::planned),
            .isPerennial = row.integer(QStringLiteral("is_perennial")) != 0,
        });
    return out;
}

void PlotPlannerService::reserveCropInZone(const QString& varietyId, const QString& zoneId) {
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        PlantingRepository plantings(m_db);
        const std::optional<QString> place = plantings.owningPropertyId(zoneId);
        QString where = QStringLiteral("p.variety_id = ? AND p.status = ? AND NOT EXISTS "
                                       "(SELECT 1 FROM planting_zones AS pz WHERE pz.planting_id = p.id)");
        SqlValues binds{varietyId, enumName(PlantingStatus::planned)};
        PlanningPlace::addOwnedOrLegacy(where, binds, QStringLiteral("p.property_id"), place);
        const auto unplaced =
            m_db.selectFirst(QStringLiteral("SELECT p.id AS id FROM plantings AS p WHERE ") + where, binds);
        QString plantingId{};
        if (unplaced) {
            plantingId = unplaced->text(QStringLiteral("id"));
        } else {
            plantingId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            PlantingsCompanion values{.id = plantingId,
                                      .varietyId = varietyId,
                                      .startedMethod = StartedMethod::directSow,
                                      .startedDate = now,
                                      .needsPlacement = false,
                                      .status = PlantingStatus::planned};
            if (place)
                values.propertyId = *place;
            plantings.insert(values);
        }
        m_db.plantingZones().insert(PlantingZonesCompanion{.plantingId = plantingId, .zoneId = zoneId},
                                    InsertMode::insertOrIgnore);
        // A link taken back earlier and made again must not stay deleted for a paired installation.
        TombstoneRepository(m_db).forget(kLinkTable, plotLinkRowId(plantingId, zoneId));
    });
}

void PlotPlannerService::unassignFromZone(const QString& plantingId, const QString& zoneId) {
    m_db.transaction([&] {
        if (m_db.plantingZones().deleteWhere(QStringLiteral("\"planting_id\" = ? AND \"zone_id\" = ?"),
                                             {plantingId, zoneId}) > 0)
            TombstoneRepository(m_db).record(kLinkTable, plotLinkRowId(plantingId, zoneId));
    });
}

std::vector<PlantingListRow> PlotPlannerService::unsownPlantingsInZone(const QString& zoneId) {
    std::vector<PlantingListRow> out{};
    for (const auto& row :
         m_db.select(kLinkedPlantings + QStringLiteral("WHERE pz.zone_id = ? AND p.status = ?"),
                     {zoneId, enumName(PlantingStatus::planned)}))
        out.push_back(PlantingListRow{row.text(QStringLiteral("planting_id")),
                                      row.text(QStringLiteral("crop_name")),
                                      row.text(QStringLiteral("variety_name"))});
    return out;
}

bool PlotPlannerService::zoneHasActiveOccupants(const QString& zoneId) {
    return m_db
        .selectFirst(QStringLiteral("SELECT 1 AS x FROM planting_zones AS pz "
                                    "INNER JOIN plantings AS p ON p.id = pz.planting_id "
                                    "WHERE pz.zone_id = ? AND p.status = ? LIMIT 1"),
                     {zoneId, enumName(PlantingStatus::active)})
        .has_value();
}

void PlotPlannerService::archiveActiveOccupants(const QString& zoneId) {
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        for (const QString& id : activePlantingIdsIn(m_db, zoneId))
            m_db.plantings().update(PlantingsCompanion{.status = PlantingStatus::archived,
                                                       .archivedAt = now,
                                                       .archivedReason = ArchivedReason::removedToMakeRoom,
                                                       .updatedAt = now},
                                    QStringLiteral("\"id\" = ?"), {id});
    });
}

void PlotPlannerService::markZoneAsSowed(const QStringList& plantingIds,
                                         const std::map<QString, std::int64_t>& quantities,
                                         const std::map<QString, QString>& rowLabels, const QDateTime& date) {
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        for (const QString& id : plantingIds) {
            PlantingsCompanion values{.startedDate = date,
                                      .transplantedDate = date,
                                      .status = PlantingStatus::active,
                                      .updatedAt = now};
            if (const auto q = quantities.find(id); q != quantities.end())
                values.quantity = q->second;
            if (const auto label = rowLabels.find(id); label != rowLabels.end())
                values.rowLabel = label->second;
            m_db.plantings().update(values, QStringLiteral("\"id\" = ?"), {id});
        }
    });
}

} // namespace vd
