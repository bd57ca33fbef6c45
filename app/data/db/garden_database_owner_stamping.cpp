// Inserts of plantings and finance entries that stamp the owning property first, and the
// two-query lookup of varieties with their crops.
#include "data/db/garden_database.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/plantings_table.h"
#include "data/variety_and_crop_lookup.h"

#include <QSet>
#include <array>
#include <utility>

namespace vd {

namespace {

// The record a finance entry may relate to, and the table holding its property.
constexpr std::array<std::pair<EntityType, const char*>, 5> kOwnedRelatedTables{{
    {EntityType::planting, "plantings"},
    {EntityType::hive, "hives"},
    {EntityType::flock, "flocks"},
    {EntityType::livestock, "livestock"},
    {EntityType::equipment, "equipment"},
}};

// Fills in the owning property before a planting or finance entry is inserted, and loads varieties
// with their crops in two rounds of queries. A given owner is kept; otherwise it comes from the
// plot or related record, or from the active property, which is looked up without storing a
// choice. The helper here treats any field that holds no value as missing. The lookup removes
// duplicate ids first, since the chunked select would return a row again for each chunk that names
// it.
template <class T> std::optional<T> presentValue(const Value<std::optional<T>>& v) {
    if (v.state() != Value<std::optional<T>>::State::value)
        return std::nullopt;
    return v.value();
}

// Keeps a statement well below SQLite's limit on bound parameters.
constexpr qsizetype kIdsPerQuery = 500;

template <class Tbl>
auto selectByIds(Tbl& table, const QStringList& ids) {
    std::vector<typename Tbl::Row> out;
    // 1200 ids make three queries of 500, 500 and 200, as mid() stops at the end of the list. Rows
    // need not come in the order of `ids`, and an id without a row is simply absent.
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerQuery) {
        const QStringList chunk = ids.mid(start, kIdsPerQuery);
        QStringList marks;
        SqlValues binds;
        for (const auto& id : chunk) {
            marks << QStringLiteral("?");
            binds.push_back(id);
        }
        auto rows = table.select(QStringLiteral("\"id\" IN (") + marks.join(QStringLiteral(", ")) + u')', binds);
        std::move(rows.begin(), rows.end(), std::back_inserter(out));
    }
    return out;
}

} // namespace

std::optional<QString> GardenDatabase::resolvePlantingPropertyId(const std::optional<QString>& plotId) {
    if (plotId) {
        if (const auto plot = selectFirst(QStringLiteral("SELECT \"property_id\" FROM \"zones\" WHERE \"id\" = ?"),
                                          {*plotId})) {
            const SqlValue owner = plot->value(QStringLiteral("property_id"));
            // A plot without an owner ends the search: the planting stays unowned like its plot.
            // Only an unknown or missing plot falls through to the active property.
            if (isNull(owner))
                return std::nullopt;
            return plot->text(QStringLiteral("property_id"));
        }
    }
    return _resolveActivePropertyIdReadOnly();
}

void GardenDatabase::insertPlanting(const PlantingsCompanion& values) {
    if (presentValue(values.propertyId)) {
        plantings().insert(values);
        return;
    }
    PlantingsCompanion stamped = values;
    if (const auto owner = resolvePlantingPropertyId(presentValue(values.zoneId)))
        stamped.propertyId = *owner;
    plantings().insert(stamped);
}

void GardenDatabase::insertFinanceEntry(const FinanceEntriesCompanion& values) {
    if (values.propertyId.present()) {
        financeEntries().insert(values);
        return;
    }
    std::optional<QString> owner;
    const auto relatedId = presentValue(values.relatedEntityId);
    const auto relatedType = presentValue(values.relatedEntityType);
    if (relatedId && relatedType) {
        // Types outside the list find no owner here. The table name comes from the constant list,
        // never from the entry, so it may be joined into the SQL; the id is bound.
        for (const auto& [type, table] : kOwnedRelatedTables) {
            if (type != *relatedType)
                continue;
            const auto row = selectFirst(QStringLiteral("SELECT \"property_id\" FROM \"") + QLatin1String(table) +
                                             QStringLiteral("\" WHERE \"id\" = ?"),
                                         {*relatedId});
            // A missing record or a null owner leaves `owner` empty, so unlike a planting on an
            // unowned plot the entry then goes to the active property.
            if (row && !isNull(row->value(QStringLiteral("property_id"))))
                owner = row->text(QStringLiteral("property_id"));
        }
    }
    if (!owner)
        owner = _resolveActivePropertyIdReadOnly();
    FinanceEntriesCompanion stamped = values;
    stamped.propertyId = owner;
    financeEntries().insert(stamped);
}

VarietyAndCropLookup GardenDatabase::varietyAndCropLookup(const QStringList& varietyIds) {
    VarietyAndCropLookup out;
    QStringList ids = varietyIds;
    ids.removeDuplicates();
    if (ids.isEmpty())
        return out;
    QStringList cropIds;
    for (auto& variety : selectByIds(varieties(), ids)) {
        cropIds << variety.cropId;
        // Copied first, because the variety holding the id is moved in the same call.
        QString key = variety.id;
        out.varieties.emplace(std::move(key), std::move(variety));
    }
    // Varieties may share a crop: three varieties of two crops ask for two ids.
    cropIds.removeDuplicates();
    if (cropIds.isEmpty())
        return out;
    for (auto& crop : selectByIds(crops(), cropIds)) {
        QString key = crop.id;
        out.crops.emplace(std::move(key), std::move(crop));
    }
    return out;
}

} // namespace vd
