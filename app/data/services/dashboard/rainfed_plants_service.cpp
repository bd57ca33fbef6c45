/*
 * Finds the plantings that depend on rain and have fallen behind. It narrows the active plantings
 * to candidates with a known crop, in soil and outside every irrigation unit, then has the advisor
 * compute each one's deficit from shared weather aggregates and the waterings that apply to it.
 * The cheap exclusions come first, so weather and waterings are read only if a candidate remains.
 */
#include "data/services/dashboard/rainfed_plants_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/dashboard/irrigation_card_service.h"
#include "data/services/dashboard/water_card_reads.h"
#include "data/services/irrigation/crop_water_needs.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/irrigation/soilless.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/sql_filter.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/watering_events_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <memory>

namespace vd {

namespace {
constexpr qint64 kRainfedWeekSeconds = 604'800;

// Keeps what the result needs from the first loop, so the deficit loop does no further lookups.
struct Candidate {
    Planting planting;
    Crop crop;
    QString label;
};
} // namespace

RainfedPlantsService::RainfedPlantsService(GardenDatabase& db, IrrigationAdvisor* advisor)
    : m_db(db)
    , m_advisor(advisor) {}

std::vector<RainfedPlant> RainfedPlantsService::compute() {
    const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    if (!profile || !profile->latitude || !profile->longitude)
        return {};
    const auto propertyId = ActivePropertyRepository(m_db).resolveReadOnly();
    if (!propertyId)
        return {};
    const auto property = m_db.properties().findById(*propertyId);
    // An absent irrigation type is treated like none; another value ends the work for the whole
    // property, whatever its plantings look like.
    if (!property || (property->irrigationType && *property->irrigationType != IrrigationType::none))
        return {};

    std::map<QString, Zone> plots;
    for (auto& plot : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {*propertyId}))
        plots.emplace(plot.id, std::move(plot));
    const auto plantings = WaterCardReads::activePlantings(m_db, propertyId);
    if (plantings.empty())
        return {};
    const auto lookup = IrrigationCardService::lookUp(m_db, plantings);

    std::vector<Candidate> candidates;
    for (const auto& p : plantings) {
        // The same key function groups plantings on the irrigation card, so a planting that counts
        // towards a unit there is left out here.
        if (unitKeyForPlanting(p, plots))
            continue;
        // Grown without soil: rain never reaches it, so no rain balance applies.
        std::optional<Zone> plot;
        // A zone id that is not among this property's plots leaves the plot empty, and the
        // soilless check then has only the planting to go by.
        if (p.zoneId)
            if (const auto found = plots.find(*p.zoneId); found != plots.end())
                plot = found->second;
        if (isSoillessPlanting(p, plot))
            continue;
        const auto crop = lookup.cropOf(p.varietyId);
        if (!crop)
            continue;
        candidates.push_back(
            {p, *crop, IrrigationCardService::plantingLabel(p, lookup.variety(p.varietyId), crop)});
    }
    if (candidates.empty())
        return {};

    const QDateTime now = Clock::now();
    const auto aggregates = aggregateAmbientDaily(
        WaterCardReads::recentSamples(m_db, propertyId, now.addSecs(-kRainfedWeekSeconds)));
    // The same waterings the Tasks reminder subtracts: the last nine days', the garden-wide ones
    // and those of the planting.
    const auto waterings = m_db.wateringEvents().select(
        QStringLiteral("\"occurred_at\" > ?"),
        {static_cast<std::int64_t>(propertyNow().toSecsSinceEpoch() - kWateringWindowSeconds)});
    const auto zone = usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude);
    std::unique_ptr<IrrigationAdvisor> own;
    IrrigationAdvisor* advisor = m_advisor;
    if (!advisor) {
        own = std::make_unique<IrrigationAdvisor>(&m_db);
        advisor = own.get();
    }

    std::vector<RainfedPlant> kept;
    for (const auto& c : candidates) {
        // Rebuilt for each candidate: with one garden-wide watering and one logged for planting A,
        // A gets two events and planting B gets one.
        std::vector<RecordedWatering> events;
        for (const auto& w : waterings)
            if (!w.plantingId || *w.plantingId == c.planting.id)
                events.push_back({w.occurredAt, w.depthInches});
        const auto state = advisor->computeRainfedDeficit(aggregates, zone, cropKc(c.crop),
                                                          *profile->latitude, *profile->longitude, events);
        // The threshold is inclusive and follows the kc the advisor returned: at kc 1.0 a deficit
        // of 0.2 in is kept, while at kc 0.8 a deficit of 0.3 in is dropped because 0.4 in is
        // needed. Expected rain drops a plant however large its deficit.
        if (state && state->deficitIn >= thresholdIn(state->kc) && !state->rainExpected)
            kept.push_back({c.planting.id, c.crop, c.label, *state});
    }
    // Stable, so plantings with equal deficits stay in the rowid order in which they were read.
    std::stable_sort(kept.begin(), kept.end(), [](const RainfedPlant& a, const RainfedPlant& b) {
        return a.state.deficitIn > b.state.deficitIn;
    });
    return kept;
}

} // namespace vd
