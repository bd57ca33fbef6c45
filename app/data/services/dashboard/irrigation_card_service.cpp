/*
 * Works out the weekly watering advice by listing the property's irrigation units, gathering the
 * crops and root-depth data of the plantings each unit waters, and asking the advisor once per
 * unit. Unit keys tie the stages together: the key derived from a planting must equal the key of
 * its unit, or the planting has no effect on the advice. The variety and crop lookup and the label
 * builder are static because the rain-fed plants list uses them too.
 */
#include "data/services/dashboard/irrigation_card_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/dashboard/water_card_reads.h"
#include "data/services/irrigation/crop_water_needs.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/sql_filter.h"
#include "data/tables/crops_table.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <memory>
#include <set>

namespace vd {

namespace {

// Seven times 86,400 seconds: a rolling window back from now, not seven calendar days.
constexpr qint64 kWeekSeconds = 604'800;
// Bounds the number of bound parameters in one statement, however many plantings there are.
constexpr int kBatch = 400;

// Gives "?, ?, ?" for 3 and an empty string for 0; the caller below passes at least 1.
QString placeholders(int n) {
    QString marks;
    for (int i = 0; i < n; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

// Rows of a table by id, `kBatch` ids to a statement.
template <class Table, class Row>
void readByIds(const Table& table, const std::set<QString>& ids, std::map<QString, Row>& out) {
    // A set has no index access, so the ids are copied to a vector that can be cut into batches.
    std::vector<QString> all(ids.begin(), ids.end());
    // 950 ids make three statements of 400, 400 and 150; an empty set runs none and leaves the
    // output as it was.
    for (std::size_t start = 0; start < all.size(); start += kBatch) {
        const std::size_t n = std::min<std::size_t>(kBatch, all.size() - start);
        SqlValues binds;
        for (std::size_t i = 0; i < n; ++i)
            binds.push_back(all[start + i]);
        for (auto& row : table.select(QStringLiteral("\"id\" IN (") + placeholders(int(n)) + u')', binds))
            out.emplace(row.id, std::move(row));
    }
}

} // namespace

IrrigationCardService::IrrigationCardService(GardenDatabase& db, IrrigationAdvisor* advisor)
    : m_db(db)
    , m_advisor(advisor) {}

std::optional<Variety> IrrigationCardService::Lookup::variety(const QString& id) const {
    const auto found = varieties.find(id);
    return found == varieties.end() ? std::nullopt : std::optional<Variety>(found->second);
}

// Goes from variety to crop in two steps; a missing row at either step gives no crop, so callers
// must handle its absence.
std::optional<Crop> IrrigationCardService::Lookup::cropOf(const QString& varietyId) const {
    const auto v = varieties.find(varietyId);
    if (v == varieties.end())
        return std::nullopt;
    const auto c = crops.find(v->second.cropId);
    return c == crops.end() ? std::nullopt : std::optional<Crop>(c->second);
}

IrrigationCardService::Lookup IrrigationCardService::lookUp(GardenDatabase& db,
                                                            const std::vector<Planting>& plantings) {
    Lookup lookup;
    std::set<QString> varietyIds;
    for (const auto& p : plantings)
        varietyIds.insert(p.varietyId);
    readByIds(db.varieties(), varietyIds, lookup.varieties);
    // Crop ids are known only from the variety rows, so the varieties have to be read first. The
    // sets drop duplicates: ten plantings of one variety cost one variety id and one crop id.
    std::set<QString> cropIds;
    for (const auto& [id, v] : lookup.varieties)
        cropIds.insert(v.cropId);
    readByIds(db.crops(), cropIds, lookup.crops);
    return lookup;
}

QString IrrigationCardService::plantingLabel(const Planting& planting, const std::optional<Variety>& variety,
                                             const std::optional<Crop>& crop) {
    QString label;
    // An "Unspecified" variety of the crop Tomato with the location text "North bed" gives "Tomato
    // · North bed".
    if (variety && variety->name != QLatin1String("Unspecified"))
        label = variety->name;
    else
        label = crop ? crop->name : QStringLiteral("Plant");
    if (planting.locationText && !planting.locationText->isEmpty())
        label += QStringLiteral(" · ") + *planting.locationText;
    return label;
}

IrrigationCardData IrrigationCardService::compute() {
    // The early returns below hand this back untouched, with configuredUnits at 0, so
    // forecastUnreachable() stays false when there is no place or property to advise on.
    IrrigationCardData data;
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    if (!profile || !profile->latitude || !profile->longitude)
        return data;
    const auto propertyId = ActivePropertyRepository(m_db).resolveReadOnly();
    if (!propertyId)
        return data;
    const auto property = m_db.properties().findById(*propertyId);
    if (!property)
        return data;

    const auto zones = m_db.irrigationZones().select(QStringLiteral("\"property_id\" = ?"), {*propertyId},
                                                     QStringLiteral("rowid"));
    std::map<QString, Zone> plots;
    for (auto& plot : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {*propertyId}))
        plots.emplace(plot.id, std::move(plot));
    // These rows carry only some of the columns. They serve for the crop and root-depth data and
    // include plantings without a watering type, which may still belong to a unit.
    const auto plantings = WaterCardReads::activePlantings(m_db, propertyId);
    const Lookup lookup = lookUp(m_db, plantings);

    // Whole rows only for the plantings with a watering set-up of their own: the advice reads it all.
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    std::vector<LabelledPlanting> labelled;
    for (auto& p :
         m_db.plantings().select(QStringLiteral("\"status\" = 'active' AND \"irrigation_type\" IS NOT NULL "
                                                "AND \"irrigation_type\" <> 'none' AND ") +
                                     owned.sql,
                                 owned.binds, QStringLiteral("rowid"))) {
        // Built before the planting is moved into the list, because the label reads its variety id
        // and location text.
        QString label = plantingLabel(p, lookup.variety(p.varietyId), lookup.cropOf(p.varietyId));
        labelled.push_back({std::move(label), std::move(p)});
    }
    const auto units = enumerateIrrigationUnits(zones, labelled, *property, zoneMulchFactors(zones, plots));
    if (units.empty())
        return data;
    // Set before any advice is asked for, so units that get none still count: three units without
    // a recommendation leave 3 here and an empty list, which forecastUnreachable() reports as
    // true.
    data.configuredUnits = static_cast<int>(units.size());

    // Both maps are filled by the same loop, one entry per planting and without merging
    // duplicates: two tomato plantings and one basil in a unit give three entries in each.
    std::map<QString, std::vector<Crop>> crops;
    std::map<QString, std::vector<RootDepthEntry>> anchors;
    for (const auto& p : plantings) {
        const auto key = unitKeyForPlanting(p, plots);
        const auto crop = lookup.cropOf(p.varietyId);
        if (!key || !crop)
            continue;
        crops[*key].push_back(*crop);
        const auto variety = lookup.variety(p.varietyId);
        // The transplanting date wins over the start date: started on 1 March and transplanted on
        // 10 May, a planting is entered with 10 May.
        anchors[*key].push_back({p.transplantedDate.value_or(p.startedDate), *crop,
                                 variety ? variety->daysToMaturity : std::nullopt});
    }

    const QDateTime now = Clock::now();
    const auto aggregates =
        aggregateAmbientDaily(WaterCardReads::recentSamples(m_db, propertyId, now.addSecs(-kWeekSeconds)));
    const auto drought = DroughtSyncStateRepository(m_db).forActiveProperty();
    const DroughtLevel level =
        DroughtLevelLabel::fromString(drought ? drought->droughtLevel : std::optional<QString>());
    const auto zone = usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude);
    // Declared outside the branch so that an advisor created here lives until the loop over the
    // units is done; an injected one is only borrowed.
    std::unique_ptr<IrrigationAdvisor> own;
    IrrigationAdvisor* advisor = m_advisor;
    if (!advisor) {
        own = std::make_unique<IrrigationAdvisor>(&m_db);
        advisor = own.get();
    }
    for (const auto& unit : units) {
        const QString key = unit.key();
        // A unit without a matching planting gets empty lists here, since operator[] creates them,
        // so both aggregate functions have to accept empty input.
        const auto rec =
            advisor->compute(aggregates, unit.config, level, zone, *profile->latitude, *profile->longitude,
                             aggregateKc(crops[key]), aggregateEffectiveRootDepthFt(anchors[key], now));
        if (rec)
            data.units.push_back({*rec, unit});
    }
    return data;
}

} // namespace vd
