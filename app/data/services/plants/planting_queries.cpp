#include "data/services/plants/planting_queries.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/variety_repository.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/season_windows_table.h"
#include "data/variety_and_crop_lookup.h"

#include <QHash>

namespace vd {

namespace {

// "AND (p.property_id = ? OR p.property_id IS NULL)", or nothing without a property.
void addPropertyCondition(QString& where, SqlValues& binds, const QString& column,
                          const std::optional<QString>& propertyId) {
    if (!propertyId)
        return;
    if (!where.isEmpty())
        where += QStringLiteral(" AND ");
    where += u'(' + column + QStringLiteral(" = ? OR ") + column + QStringLiteral(" IS NULL)");
    binds.push_back(*propertyId);
}

const QString kPlantingJoin = QStringLiteral("SELECT p.* FROM plantings AS p "
                                             "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                             "INNER JOIN crops AS c ON c.id = v.crop_id");

// The plantings a list's conditions keep, before the join leaves out those whose variety or crop is
// missing: the list's conditions are on the planting alone.
const QString kPlantingCount = QStringLiteral("SELECT COUNT(*) FROM plantings AS p");

const QString kByCropThenVariety = QStringLiteral("c.name ASC, v.name ASC");

// Turns into the row's planting where one is made, so the planting is built in its item's place in
// the list rather than built first and moved there.
struct PlantingOfListRow {
    const ResultRow& row;
    operator Planting() const { return Planting::fromResult(row); }
};

} // namespace

const QSet<QString>& PlantingQueries::plantingListTables() {
    // Plot names are part of every item, so a rename or a new link shows at once.
    static const QSet<QString> tables{QStringLiteral("plantings"), QStringLiteral("varieties"),
                                      QStringLiteral("crops"), QStringLiteral("planting_zones"),
                                      QStringLiteral("zones")};
    return tables;
}

const QSet<QString>& PlantingQueries::plotListTables() {
    static const QSet<QString> tables{QStringLiteral("zones")};
    return tables;
}

std::vector<Zone> PlantingQueries::allPlots(const std::optional<QString>& propertyId) {
    QString where;
    SqlValues binds;
    addPropertyCondition(where, binds, QStringLiteral("\"property_id\""), propertyId);
    return m_db.zones().select(where, binds, QStringLiteral("\"kind\" ASC, \"name\" ASC"));
}

std::vector<PlantingListItem> PlantingQueries::joinedPlantings(const QString& where, const SqlValues& binds,
                                                               const QString& orderBy) {
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    // One transaction keeps the plantings and their catalogue rows from one moment.
    return m_db.transaction([&] {
        // Made to size at once: a list of thousands grown row by row is moved several times.
        std::vector<PlantingListItem> items;
        const auto counted = m_db.select(kPlantingCount + condition, binds);
        items.reserve(counted.empty() ? 0 : std::size_t(Int::fromSql(counted.front().at(0), "count")));
        // The plantings first, each made into its item in its place as it is stepped (read whole and
        // then copied into the items they cost more than the read itself); then the varieties and
        // crops of those met, each read once.
        QStringList varietyIds;
        QSet<QString> met;
        QString sql = kPlantingJoin + condition;
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy;
        m_db.connection()->selectEach(sql, binds, [&](ResultRow&& row) {
            try {
                items.emplace_back(PlantingOfListRow{row}, SharedRow<Variety>{}, SharedRow<Crop>{},
                                   QStringList{}, std::vector<PlantingRowEntry>{});
            } catch (const InvalidDataException& e) {
                logUnreadableRow(QStringLiteral("planting list"), QStringLiteral("planting"), row, e);
                return;
            }
            const QString& varietyId = items.back().planting.varietyId;
            if (!met.contains(varietyId)) {
                met.insert(varietyId);
                varietyIds << varietyId;
            }
        });
        VarietyAndCropLookup lookup = VarietyRepository(m_db).withCrops(varietyIds);
        // Each variety and crop is made once and shared by its plantings, found by hash: copied into
        // every item they cost more than reading the plantings themselves.
        QHash<QString, SharedRow<Crop>> crops;
        crops.reserve(qsizetype(lookup.crops.size()));
        for (auto& [id, crop] : lookup.crops)
            crops.insert(id, std::move(crop));
        QHash<QString, std::pair<SharedRow<Variety>, SharedRow<Crop>>> catalogue;
        catalogue.reserve(qsizetype(lookup.varieties.size()));
        for (auto& [id, variety] : lookup.varieties)
            if (const auto crop = crops.constFind(variety.cropId); crop != crops.constEnd())
                catalogue.insert(id, {std::move(variety), *crop});
        // A planting whose variety or crop was not read is left out, as the join leaves out one whose
        // row is missing.
        std::size_t kept = 0;
        for (auto& item : items) {
            const auto found = catalogue.constFind(item.planting.varietyId);
            if (found == catalogue.constEnd())
                continue;
            item.variety = found->first;
            item.crop = found->second;
            if (&item != &items[kept])
                items[kept] = std::move(item);
            ++kept;
        }
        items.erase(items.begin() + std::ptrdiff_t(kept), items.end());
        return items;
    });
}

void PlantingQueries::fillZoneNames(std::vector<PlantingListItem>& items) {
    // Thousands of links are read for every list. The plots come first, a few dozen names by id;
    // the links then come in key order from their key's index alone, a planting's links together,
    // so its item is looked up once. One transaction keeps plots and links from one moment.
    const auto text = [](const SqlValue& v) { return isNull(v) ? QString() : sqlValueText(v); };
    QHash<QString, PlantingListItem*> itemsById;
    itemsById.reserve(qsizetype(items.size()));
    for (auto& item : items)
        itemsById.insert(item.planting.id, &item);
    m_db.transaction([&] {
        QHash<QString, QString> plotNames;
        m_db.connection()->selectEach(QStringLiteral("SELECT id, name FROM zones"), {}, [&](ResultRow&& row) {
            plotNames.insert(text(row.at(0)), text(row.at(1)));
        });
        std::optional<QString> plantingId;
        PlantingListItem* item = nullptr;
        m_db.connection()->selectEach(
            QStringLiteral("SELECT planting_id, zone_id FROM planting_zones ORDER BY planting_id, zone_id"),
            {}, [&](ResultRow&& row) {
                if (QString id = text(row.at(0)); id != plantingId) {
                    item = itemsById.value(id, nullptr);
                    plantingId = std::move(id);
                }
                if (!item)
                    return;
                // A link whose plot is missing is skipped, as a join would.
                if (const auto plot = plotNames.constFind(text(row.at(1))); plot != plotNames.constEnd())
                    item->zoneNames << *plot;
            });
    });
}

std::vector<PlantingListItem> PlantingQueries::activePlantings(const std::optional<QString>& propertyId) {
    QString where = QStringLiteral("p.status IN (?, ?)");
    SqlValues binds{enumName(PlantingStatus::active), enumName(PlantingStatus::planned)};
    addPropertyCondition(where, binds, QStringLiteral("p.property_id"), propertyId);
    auto items = joinedPlantings(where, binds, kByCropThenVariety);
    fillZoneNames(items);
    return items;
}

std::vector<PlantingListItem> PlantingQueries::allPlantings(const std::optional<QString>& propertyId) {
    QString where;
    SqlValues binds;
    addPropertyCondition(where, binds, QStringLiteral("p.property_id"), propertyId);
    auto items = joinedPlantings(where, binds, kByCropThenVariety);
    fillZoneNames(items);
    return items;
}

std::optional<PlantingListItem> PlantingQueries::plantingById(const QString& plantingId) {
    auto items = joinedPlantings(QStringLiteral("p.id = ?"), {plantingId}, {});
    if (items.empty())
        return std::nullopt;
    PlantingListItem item = std::move(items.front());
    for (const auto& row : m_db.select(QStringLiteral("SELECT z.name FROM planting_zones AS pz "
                                                      "INNER JOIN zones AS z ON z.id = pz.zone_id "
                                                      "WHERE pz.planting_id = ?"),
                                       {plantingId}))
        item.zoneNames << row.text(QStringLiteral("name"));
    return item;
}

std::map<QString, QStringList> PlantingQueries::zoneNamesByPlanting() {
    std::map<QString, QStringList> out;
    for (const auto& row : m_db.select(QStringLiteral("SELECT pz.planting_id AS planting_id, z.name AS name "
                                                      "FROM planting_zones AS pz "
                                                      "INNER JOIN zones AS z ON z.id = pz.zone_id")))
        out[row.text(QStringLiteral("planting_id"))] << row.text(QStringLiteral("name"));
    return out;
}

std::vector<PlantingLossEvent> PlantingQueries::lossesForPlanting(const QString& plantingId) {
    return m_db.plantingLossEvents().select(QStringLiteral("\"planting_id\" = ?"), {plantingId},
                                            QStringLiteral("\"occurred_at\" DESC"));
}

std::vector<Planting> PlantingQueries::plantingsByCrop(const QString& cropId) {
    return readableRows<Planting>(
        m_db.select(QStringLiteral("SELECT p.* FROM plantings AS p "
                                   "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                   "WHERE v.crop_id = ? ORDER BY p.started_date DESC"),
                    {cropId}),
        QStringLiteral("planting"), QStringLiteral("plantings of a crop"));
}

std::vector<Zone> PlantingQueries::plotsForPlanting(const QString& plantingId) {
    std::vector<Zone> out;
    for (const auto& row :
         m_db.select(QStringLiteral("SELECT z.* FROM planting_zones AS pz "
                                    "INNER JOIN zones AS z ON z.id = pz.zone_id "
                                    "WHERE pz.planting_id = ? ORDER BY z.kind ASC, z.name ASC"),
                     {plantingId}))
        out.push_back(Zone::fromResult(row));
    return out;
}

std::vector<PlantingListItem> PlantingQueries::plantingsForPlot(const QString& plotId,
                                                                const PlantingRowBreakdowns& breakdowns) {
    auto items =
        joinedPlantings(QStringLiteral("p.id IN (SELECT planting_id FROM planting_zones WHERE zone_id = ?)"),
                        {plotId}, QStringLiteral("p.started_date DESC"));
    for (auto& item : items) {
        const auto it = breakdowns.find(item.planting.id);
        if (it != breakdowns.end())
            item.rowBreakdown = it->second;
    }
    return items;
}

PlantingRowBreakdowns PlantingQueries::plantingRowBreakdowns() {
    PlantingRowBreakdowns out;
    for (const auto& row : m_db.plantingRows().all())
        out[row.plantingId].push_back(PlantingRowEntry{row.rowLabel, row.quantity});
    return out;
}

std::optional<SeasonModel> PlantingQueries::activeSeasonModel() {
    const auto window = SeasonWindowRepository(m_db).forProperty();
    if (!window)
        return std::nullopt;
    return enumFromName<SeasonModel>(window->model);
}

} // namespace vd
