#include "data/services/plants/planting_queries.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/planting_tally.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/variety_repository.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/season_windows_table.h"
#include "data/variety_and_crop_lookup.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <set>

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

// Varieties of one name are kept apart by id, and a variety's plantings come in the order they
// were added, so the list reads the same every time and can be read a window at a time.
const QString kByCropThenVariety = QStringLiteral("c.name ASC, v.name ASC, v.id ASC, p.rowid ASC");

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
    return m_db.zones().select(where, binds,
                               QStringLiteral("\"kind\" ASC, \"name\" COLLATE vd_natural, rowid"));
}

std::vector<PlantingListItem> PlantingQueries::joinedPlantings(const QString& where, const SqlValues& binds,
                                                               const QString& orderBy,
                                                               std::optional<std::size_t> expected) {
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    // One transaction keeps the plantings and their catalogue rows from one moment.
    return m_db.transaction([&] {
        // Made to size at once: a list of thousands grown row by row is moved several times.
        std::vector<PlantingListItem> items;
        if (!expected) {
            const auto counted = m_db.select(kPlantingCount + condition, binds);
            expected = counted.empty() ? 0 : std::size_t(Int::fromSql(counted.front().at(0), "count"));
        }
        items.reserve(*expected);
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
         m_db.select(QStringLiteral(
                         "SELECT z.* FROM planting_zones AS pz "
                         "INNER JOIN zones AS z ON z.id = pz.zone_id "
                         "WHERE pz.planting_id = ? ORDER BY z.kind ASC, z.name COLLATE vd_natural, z.rowid"),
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

// ---- the plant list, a window at a time

namespace {

// The stored texts that read as `wanted` through the column's converter: a text none of the names
// matches reads as the converter's fallback.
template <class Converter, class E> QString storedAs(const QString& column, E wanted, SqlValues& binds) {
    QStringList texts;
    for (E value : enumValues<E>())
        texts << enumName(value);
    texts << QStringLiteral("flower"); // an earlier name that still reads
    const bool fallback = Converter::fromSql(QStringLiteral("\x01")) == wanted;
    QString marks;
    for (const QString& text : texts) {
        if ((Converter::fromSql(text) == wanted) == fallback)
            continue;
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds.push_back(text);
    }
    if (marks.isEmpty())
        return fallback ? QStringLiteral("1") : QStringLiteral("0");
    return column + (fallback ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + marks + u')';
}

void andWhere(QString& where, const QString& condition) {
    if (!where.isEmpty())
        where += QStringLiteral(" AND ");
    where += condition;
}

qint64 startOfLocalYear(int year) {
    return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
}

// The filters' conditions on the planting alone (alias p), as `PlantListFilters::matches` reads them.
void addPlantingConditions(QString& where, SqlValues& binds, const std::optional<QString>& propertyId,
                           const PlantListFilters& f) {
    addPropertyCondition(where, binds, QStringLiteral("p.property_id"), propertyId);
    switch (f.lifecycle) {
    case LifecycleFilter::all:
        // Named rather than "not archived", so that the (variety, status) index finds them; a
        // planting of no known status is never shown.
        andWhere(where, QStringLiteral("p.status IN (?, ?)"));
        binds.push_back(enumName(PlantingStatus::active));
        binds.push_back(enumName(PlantingStatus::planned));
        break;
    case LifecycleFilter::perennial:
    case LifecycleFilter::annual:
        andWhere(where, QStringLiteral("p.status = ?"));
        binds.push_back(enumName(PlantingStatus::active));
        break;
    case LifecycleFilter::planned:
        andWhere(where, QStringLiteral("p.status = ?"));
        binds.push_back(enumName(PlantingStatus::planned));
        break;
    case LifecycleFilter::archived:
        andWhere(where, QStringLiteral("p.status = ?"));
        binds.push_back(enumName(PlantingStatus::archived));
        break;
    }
    if (f.nativeOnly)
        andWhere(where, QStringLiteral("p.is_native <> 0"));
    if (f.startedYear) {
        andWhere(where, QStringLiteral("p.started_date >= ? AND p.started_date < ?"));
        binds.push_back(std::int64_t{startOfLocalYear(*f.startedYear)});
        binds.push_back(std::int64_t{startOfLocalYear(*f.startedYear + 1)});
    }
    if (f.performance != PerformanceFilter::any) {
        andWhere(where, QStringLiteral("p.status <> ?"));
        binds.push_back(enumName(PlantingStatus::planned));
        if (f.performance == PerformanceFilter::notRated) {
            andWhere(where, QStringLiteral("p.performance_rating IS NULL"));
        } else {
            static const PerformanceRating kRatings[] = {PerformanceRating::thrived, PerformanceRating::good,
                                                         PerformanceRating::ok, PerformanceRating::poor,
                                                         PerformanceRating::struggled};
            andWhere(where, QStringLiteral("p.performance_rating = ?"));
            binds.push_back(enumName(kRatings[static_cast<int>(f.performance) - 1]));
        }
    }
}

// The filters' conditions on the crop (alias c).
void addCropConditions(QString& where, SqlValues& binds, const PlantListFilters& f) {
    if (f.lifecycle == LifecycleFilter::perennial)
        andWhere(where, QStringLiteral("c.is_perennial <> 0"));
    if (f.lifecycle == LifecycleFilter::annual)
        andWhere(where, QStringLiteral("c.is_perennial = 0"));
    if (f.use)
        andWhere(where, storedAs<PlantUseConverter>(QStringLiteral("c.plant_use"), *f.use, binds));
    if (f.habit)
        andWhere(where, storedAs<GrowthHabitConverter>(QStringLiteral("c.habit"), *f.habit, binds));
}

// The search over the joined row (aliases p, v, c), the same text searchTextOf makes.
void addSearchCondition(QString& where, SqlValues& binds, const PlantListFilters& f) {
    if (f.search.isEmpty())
        return;
    andWhere(where, QStringLiteral("instr(vd_lower(c.name || ' ' || COALESCE(c.also_known_as, '') || ' ' || "
                                   "v.name || ' ' || COALESCE(v.latin_name, '') || ' ' || "
                                   "COALESCE(p.location_text, '')), ?) > 0"));
    binds.push_back(f.search);
}

} // namespace

PlantListOutline PlantingQueries::plantListOutline(const std::optional<QString>& propertyId,
                                                   const PlantListFilters& filters, int windows) {
    return m_db.transaction([&] {
        PlantListOutline outline;
        {
            QString where;
            SqlValues binds;
            addPropertyCondition(where, binds, QStringLiteral("p.property_id"), propertyId);
            const auto row =
                m_db.selectFirst(QStringLiteral("SELECT EXISTS (SELECT 1 FROM plantings AS p "
                                                "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                                "INNER JOIN crops AS c ON c.id = v.crop_id") +
                                     (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + u')',
                                 binds);
            outline.anyPlanting = row && Int::fromSql(row->at(0), "any") != 0;
        }
        if (!outline.anyPlanting)
            return outline;
        QString plantingWhere, cropWhere;
        SqlValues plantingBinds, cropBinds;
        addPlantingConditions(plantingWhere, plantingBinds, propertyId, filters);
        addCropConditions(cropWhere, cropBinds, filters);
        if (filters.search.isEmpty() && !filters.startedYear) {
            // Filters on what the connection's tally of the plantings keeps (status, rating, native
            // mark, place) and on the crop: every tile counted from the tally at once.
            PlantingTally::ensure(m_db);
            SqlValues binds = plantingBinds;
            binds.insert(binds.end(), cropBinds.begin(), cropBinds.end());
            m_db.connection()->selectEach(
                QStringLiteral("SELECT p.variety_id, p.status, SUM(p.n) FROM ") +
                    QString::fromLatin1(PlantingTally::kTable) +
                    QStringLiteral(
                        " AS p INNER JOIN varieties AS v ON v.id = p.variety_id INNER JOIN crops AS c "
                        "ON c.id = v.crop_id WHERE p.n > 0 AND ") +
                    plantingWhere + (cropWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + cropWhere) +
                    QStringLiteral(
                        " GROUP BY p.variety_id, p.status ORDER BY c.name, v.name, v.id, MIN(p.first)"),
                binds, [&](ResultRow&& row) {
                    const auto status = enumFromName<PlantingStatus>(sqlValueText(row.at(1)));
                    if (!status)
                        return; // such a planting cannot be read; the list never showed it
                    outline.groups.push_back(PlantListGroupHeader{sqlValueText(row.at(0)), *status,
                                                                  int(Int::fromSql(row.at(2), "n"))});
                });
            return outline;
        }
        addSearchCondition(plantingWhere, plantingBinds, filters);
        // The varieties with a planting that passes, in list order, each found by one look into
        // its plantings through their (variety, status) index: the catalogue's length, not the
        // garden's.
        QStringList varieties;
        {
            SqlValues binds = cropBinds;
            binds.insert(binds.end(), plantingBinds.begin(), plantingBinds.end());
            m_db.connection()->selectEach(
                QStringLiteral("SELECT v.id FROM varieties AS v INNER JOIN crops AS c ON c.id = v.crop_id "
                               "WHERE ") +
                    (cropWhere.isEmpty() ? QString() : cropWhere + QStringLiteral(" AND ")) +
                    QStringLiteral("EXISTS (SELECT 1 FROM plantings AS p WHERE p.variety_id = v.id AND ") +
                    plantingWhere + QStringLiteral(") ORDER BY c.name, v.name, v.id"),
                binds, [&](ResultRow&& row) { varieties << sqlValueText(row.at(0)); });
        }
        // Their tiles counted a few varieties at a time, until the windows asked for are cut: the
        // plantings of those windows are all that is counted.
        const QString from = filters.search.isEmpty()
                                 ? QStringLiteral("FROM plantings AS p")
                                 : QStringLiteral("FROM plantings AS p "
                                                  "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                                  "INNER JOIN crops AS c ON c.id = v.crop_id");
        // A few varieties first, twice as many each time the windows asked for are not cut yet.
        qsizetype atOnce = windows < 0 ? varieties.size() : 8;
        qsizetype next = 0;
        while (next < varieties.size() &&
               (windows < 0 || outline.cutWindows() < static_cast<std::size_t>(windows))) {
            const QStringList batch = varieties.mid(next, atOnce);
            next += batch.size();
            atOnce = std::min<qsizetype>(atOnce * 2, 256);
            SqlValues binds;
            QString marks;
            for (const QString& id : batch) {
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                binds.push_back(id);
            }
            binds.insert(binds.end(), plantingBinds.begin(), plantingBinds.end());
            // A variety's tiles in the order their first plantings were added.
            QHash<QString, std::vector<std::pair<std::int64_t, PlantListGroupHeader>>> tiles;
            m_db.connection()->selectEach(
                QStringLiteral("SELECT p.variety_id, p.status, COUNT(*), MIN(p.rowid) ") + from +
                    QStringLiteral(" WHERE p.variety_id IN (") + marks + QStringLiteral(") AND ") +
                    plantingWhere + QStringLiteral(" GROUP BY p.variety_id, p.status"),
                binds, [&](ResultRow&& row) {
                    const auto status = enumFromName<PlantingStatus>(sqlValueText(row.at(1)));
                    if (!status)
                        return; // such a planting cannot be read; the list never showed it
                    const QString variety = sqlValueText(row.at(0));
                    tiles[variety].emplace_back(
                        Int::fromSql(row.at(3), "first"),
                        PlantListGroupHeader{variety, *status, int(Int::fromSql(row.at(2), "n"))});
                });
            for (const QString& id : batch) {
                auto& own = tiles[id];
                std::sort(own.begin(), own.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                for (auto& [first, header] : own)
                    outline.groups.push_back(std::move(header));
            }
        }
        outline.more = next < varieties.size();
        return outline;
    });
}

std::vector<PlantingListItem>
PlantingQueries::plantListWindow(const std::optional<QString>& propertyId, const PlantListFilters& filters,
                                 const std::vector<PlantListGroupHeader>& groups) {
    if (groups.empty())
        return {};
    // The tiles read whole come from one read of their varieties; a part of a tile, and any tile of
    // a variety with a part here, from a read of its own that steps over the plantings before it
    // in the index of the tiles (no planting's row is read but those of the part).
    QSet<QString> split;
    for (const auto& g : groups)
        if (!g.whole())
            split.insert(g.varietyId);
    QString conditions;
    SqlValues conditionBinds;
    addPlantingConditions(conditions, conditionBinds, propertyId, filters);
    addCropConditions(conditions, conditionBinds, filters);
    addSearchCondition(conditions, conditionBinds, filters);
    return m_db.transaction([&] {
        std::vector<std::vector<PlantingListItem>> parts(groups.size());
        QString marks;
        SqlValues binds;
        QHash<QString, std::size_t> slot;
        // The window's tiles say how many plantings it holds: no count is read to make room for them.
        std::size_t whole = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const auto& g = groups[i];
            if (split.contains(g.varietyId))
                continue;
            slot.insert(g.key(), i);
            whole += std::size_t(std::max(0, g.count));
            if (std::none_of(groups.begin(), groups.begin() + std::ptrdiff_t(i),
                             [&](const auto& before) { return before.varietyId == g.varietyId; })) {
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
                binds.push_back(g.varietyId);
            }
        }
        if (!marks.isEmpty()) {
            binds.insert(binds.end(), conditionBinds.begin(), conditionBinds.end());
            // A planting of a tile not asked for is left out.
            for (auto& item : joinedPlantings(QStringLiteral("p.variety_id IN (") + marks +
                                                  QStringLiteral(") AND ") + conditions,
                                              binds, QStringLiteral("p.rowid"), whole))
                if (const auto it =
                        slot.constFind(item.planting.varietyId + u'|' + enumName(item.planting.status));
                    it != slot.constEnd())
                    parts[*it].push_back(std::move(item));
        }
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const auto& g = groups[i];
            if (!split.contains(g.varietyId))
                continue;
            SqlValues partBinds{g.varietyId, enumName(g.status)};
            partBinds.insert(partBinds.end(), conditionBinds.begin(), conditionBinds.end());
            partBinds.push_back(std::int64_t{g.take});
            partBinds.push_back(std::int64_t{g.skip});
            parts[i] = joinedPlantings(
                QStringLiteral(
                    "p.rowid IN (SELECT p.rowid FROM plantings AS p INDEXED BY idx_plantings_tally "
                    "INNER JOIN varieties AS v ON v.id = p.variety_id INNER JOIN crops AS c ON "
                    "c.id = v.crop_id WHERE p.variety_id = ? AND p.status = ? AND ") +
                    conditions + QStringLiteral(" ORDER BY p.rowid LIMIT ? OFFSET ?)"),
                partBinds, QStringLiteral("p.rowid"), std::size_t(std::max(0, g.plantings())));
        }
        std::vector<PlantingListItem> items;
        for (auto& part : parts)
            for (auto& item : part)
                items.push_back(std::move(item));
        fillWindowZoneNames(items);
        return items;
    });
}

void PlantingQueries::fillWindowZoneNames(std::vector<PlantingListItem>& items) {
    if (items.empty())
        return;
    QHash<QString, PlantingListItem*> itemsById;
    itemsById.reserve(qsizetype(items.size()));
    for (auto& item : items)
        itemsById.insert(item.planting.id, &item);
    // The links of the window's plantings alone, named by id a few thousand at a time, a planting's
    // links in the order of their plots' ids.
    constexpr std::size_t kIdsAtOnce = 5'000;
    for (std::size_t first = 0; first < items.size(); first += kIdsAtOnce) {
        SqlValues ids;
        QString marks;
        for (std::size_t i = first; i < std::min(items.size(), first + kIdsAtOnce); ++i) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            ids.push_back(items[i].planting.id);
        }
        m_db.connection()->selectEach(
            QStringLiteral("SELECT pz.planting_id, z.name FROM planting_zones AS pz INNER JOIN zones AS z ON "
                           "z.id = pz.zone_id WHERE pz.planting_id IN (") +
                marks + QStringLiteral(") ORDER BY pz.planting_id, pz.zone_id"),
            ids, [&](ResultRow&& row) {
                if (PlantingListItem* item = itemsById.value(sqlValueText(row.at(0)), nullptr))
                    item->zoneNames << sqlValueText(row.at(1));
            });
    }
}

std::vector<int> PlantingQueries::plantingStartYears(const std::optional<QString>& propertyId) {
    std::set<int, std::greater<int>> years;
    m_db.transaction([&] {
        for (const PlantingStatus status : {PlantingStatus::active, PlantingStatus::planned}) {
            // The first start of the next year at a time, through the (status, start) index.
            std::int64_t from = std::numeric_limits<std::int64_t>::min();
            for (;;) {
                QString where = QStringLiteral("p.status = ? AND p.started_date >= ?");
                SqlValues binds{enumName(status), from};
                addPropertyCondition(where, binds, QStringLiteral("p.property_id"), propertyId);
                const auto row = m_db.selectFirst(
                    QStringLiteral("SELECT p.started_date FROM plantings AS p WHERE ") + where +
                        QStringLiteral(" AND EXISTS (SELECT 1 FROM varieties AS v INNER JOIN crops AS c "
                                       "ON c.id = v.crop_id WHERE v.id = p.variety_id) "
                                       "ORDER BY p.started_date LIMIT 1"),
                    binds);
                if (!row)
                    break;
                const int year = DateTime::fromSql(row->at(0), "started_date").date().year();
                years.insert(year);
                from = startOfLocalYear(year + 1);
            }
        }
    });
    return {years.begin(), years.end()};
}

} // namespace vd
