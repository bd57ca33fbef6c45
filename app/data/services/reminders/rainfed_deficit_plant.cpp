/*
 * Finds the plants that live on rain alone and whose water deficit has reached a bar set by how
 * much they drink. The first function gathers the reads for a caller that has none and passes them
 * to the second, which does the judging. Plantings are narrowed to rain-fed candidates before
 * station readings, watering records or the advisor's balance are asked for, so a garden without
 * such plants costs none of these. The result is ordered by deficit, largest first.
 */
#include "data/services/reminders/rainfed_deficit_plant.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/planting_labels.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/irrigation/crop_water_needs.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/property_watering.h"
#include "data/services/reminders/rule_engine.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/watering_events_table.h"
#include "data/tables/weather_samples_table.h"

#include <algorithm>
#include <memory>

namespace vd {

namespace {
// A crop that drinks less than reference ET gets a higher bar, so a tough plant in a dry week is
// not nagged about.
constexpr double kThirstyThresholdIn = 0.2;
constexpr double kToughThresholdIn = 0.4;
// 604,800 seconds are 7 days; the lookback for waterings below is 777,600, or 9 days.
constexpr qint64 kDeficitWeekSeconds = 604'800;
// Waterings a little older than the week still soak the root zone the balance starts with.
constexpr qint64 kWateringLookbackSeconds = 777'600;

// Points into the plantings and the catalogue of the caller's reads, so it must not outlive them;
// it is used within one call only.
struct Candidate {
    const Planting* planting;
    const Crop* crop;
    QString label;
    std::optional<QString> location;
};
} // namespace

std::vector<RainfedDeficitPlant>
computeRainfedDeficitPlants(GardenDatabase& db, const UserProfileData& profile, IrrigationAdvisor* advisor) {
    // Tested before anything is read. The second function tests it again because it can be called
    // directly.
    if (!profile.latitude || !profile.longitude)
        return {};
    const auto property = activePropertyRow(db);
    if (!property)
        return {};
    const std::vector<Planting> plantings = activePropertyPlantings(db, {PlantingStatus::active});
    if (plantings.empty())
        return {};
    // Declared outside the branch so that an advisor made here lives until the call at the end has
    // returned.
    std::unique_ptr<IrrigationAdvisor> ownAdvisor;
    if (!advisor) {
        ownAdvisor = std::make_unique<IrrigationAdvisor>(&db);
        advisor = ownAdvisor.get();
    }
    const CropCatalogueMaps catalogue = CropCatalogueMaps::read(db);
    const PropertyWatering watering = PropertyWatering::read(db, *property);
    // Filled by the first call of stationWeek and kept for later ones. The lambda hands out a
    // reference to it, so neither the reads nor that reference may be kept after this function
    // returns.
    std::optional<std::vector<AmbientDailyAggregate>> week;
    return computeRainfedDeficitPlants(
        db, profile, *advisor,
        RainfedReads{.plantings = plantings,
                     .catalogue = catalogue,
                     .watering = watering,
                     .stationWeek = [&]() -> const std::vector<AmbientDailyAggregate>& {
                         if (!week)
                             week = aggregateAmbientDaily(WeatherSampleRepository(db).readingsForProperty(
                                 property->id, propertyNow().addSecs(-kDeficitWeekSeconds)));
                         return *week;
                     }});
}

std::vector<RainfedDeficitPlant> computeRainfedDeficitPlants(GardenDatabase& db,
                                                             const UserProfileData& profile,
                                                             IrrigationAdvisor& advisor,
                                                             const RainfedReads& reads) {
    if (!profile.latitude || !profile.longitude)
        return {};
    const std::vector<Planting>& plantings = reads.plantings;
    const CropCatalogueMaps& catalogue = reads.catalogue;
    if (plantings.empty())
        return {};
    const PropertyWatering& watering = reads.watering;

    std::vector<Candidate> candidates;
    for (const Planting& planting : plantings) {
        const Crop* crop = plantingCrop(planting, catalogue);
        // Without a crop there is no crop coefficient to work a balance from, so the planting
        // cannot be judged.
        if (!crop || !watering.isRainfed(planting))
            continue;
        std::optional<QString> location;
        // An empty location text counts as none, and the plot's name is used instead. With
        // neither, the location stays empty.
        if (planting.locationText && !planting.locationText->isEmpty())
            location = planting.locationText;
        else if (const auto plot = watering.plotOf(planting))
            location = plot->name;
        candidates.push_back({&planting, crop, plantingWaterLabel(planting, catalogue), location});
    }
    if (candidates.empty())
        return {};

    const QDateTime now = propertyNow();
    // The station readings are first asked for here, when at least one candidate is known.
    const auto& aggregates = reads.stationWeek();
    const auto events = db.wateringEvents().select(QStringLiteral("\"occurred_at\" > ?"),
                                                   {now.toSecsSinceEpoch() - kWateringLookbackSeconds},
                                                   QStringLiteral("\"occurred_at\""));
    const auto zone = usdaZoneForEngine(profile.hardinessZone, profile.latitude, profile.longitude);

    std::vector<RainfedDeficitPlant> out;
    for (const Candidate& c : candidates) {
        std::vector<RecordedWatering> own;
        // A watering recorded without a planting counts for each candidate, while one that names a
        // planting counts for that one alone. The order by time from the query is kept.
        for (const WateringEvent& e : events)
            if (!e.plantingId || *e.plantingId == c.planting->id)
                own.push_back({e.occurredAt, e.depthInches});
        std::optional<DeficitState> state;
        try {
            // Reading the coordinates without a test relies on the check at the top of the
            // function.
            state = advisor.computeRainfedDeficit(aggregates, zone, cropKc(*c.crop), *profile.latitude,
                                                  *profile.longitude, own);
        } catch (const SqliteError&) {
            // A database failure is not the fault of one plant, so it goes to the caller. This
            // handler stands before the general one, which would otherwise log the failure as a
            // skipped plant.
            throw;
        } catch (const std::exception&) {
            // One plant's balance failing leaves the others to be judged.
            CrashLog::instance().log(QStringLiteral("Rain-fed balance skipped"),
                                     exceptionText(std::current_exception()));
            continue;
        }
        // No balance could be given, so the plant is left out and not reported as short.
        if (!state)
            continue;
        // A coefficient of exactly 1.0 takes the lower bar. With a deficit of 0.3 inches a plant
        // at 1.05 is listed and one at 0.6 is not; expected rain keeps either off the list.
        const double threshold = state->kc >= 1.0 ? kThirstyThresholdIn : kToughThresholdIn;
        // The balance comes from millimetres: a deficit of exactly the bar may read a hair below it.
        if (state->deficitIn >= threshold - 1e-9 && !state->rainExpected)
            out.push_back({c.planting->id, c.label, *c.crop, *state, c.location});
    }
    // Plants with equal deficits keep the order in which their plantings were given, so the list
    // does not shuffle between runs on the same data.
    std::stable_sort(out.begin(), out.end(), [](const RainfedDeficitPlant& a, const RainfedDeficitPlant& b) {
        return a.state.deficitIn > b.state.deficitIn;
    });
    return out;
}

} // namespace vd
