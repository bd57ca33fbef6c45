/*
 * Gathers the inputs of the week's irrigation advice in one pass over the database. The active
 * place is resolved first and gates the rest: its row gives the set-up, and its id selects the
 * weather samples. Drought and hardiness zone are extras that may be missing without the whole
 * result being dropped.
 */
#include "data/services/insights/week_digest_inputs.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/weather_samples_table.h"

namespace vd {

std::optional<WeekIrrigationInputs> WeekIrrigationInputs::read(GardenDatabase& db, const QDateTime& now) {
    const auto activeId = ActivePropertyRepository(db).resolveReadOnly();
    if (!activeId)
        return std::nullopt;
    const auto place = db.properties().findById(*activeId);
    // The unconditional dereferences of irrigation type, latitude and longitude further down rely
    // on this check.
    if (!place || !place->latitude || !place->longitude || !place->irrigationType ||
        *place->irrigationType == IrrigationType::none)
        return std::nullopt;
    WeekIrrigationInputs in;
    in.config.irrigationType = *place->irrigationType;
    in.config.minutesPerRun = static_cast<int>(place->irrigationMinutesPerRun.value_or(0));
    // Copied only when stored, so the config's own default stands otherwise; unset minutes become
    // 0 and unset runs per day 1.
    if (place->irrigationRunsPerWeek)
        in.config.runsPerWeek = static_cast<int>(*place->irrigationRunsPerWeek);
    if (place->irrigationIntervalDays)
        in.config.intervalDays = static_cast<int>(*place->irrigationIntervalDays);
    in.config.runsPerDay = static_cast<int>(place->irrigationRunsPerDay.value_or(1));
    in.config.soilType = place->soilType.value_or(SoilType::loam);
    in.config.mulchType = place->mulchType.value_or(MulchType::none);
    if (place->irrigationCalibrationMinutes)
        in.config.calibrationMinutes = static_cast<int>(*place->irrigationCalibrationMinutes);
    // Counts back exactly 168 hours, not calendar days: read on a Wednesday at 15:00, the window
    // starts the Wednesday before at 15:00 and touches eight dates.
    in.days = aggregateAmbientDaily(
        WeatherSampleRepository(db).forProperty(activeId, now.addSecs(-7LL * 24 * 3600)));
    // Without a stored drought state the level stays at DroughtLevel::none.
    if (const auto state = DroughtSyncStateRepository(db).forActiveProperty())
        in.drought = DroughtLevelLabel::fromString(state->droughtLevel);
    in.latitude = *place->latitude;
    in.longitude = *place->longitude;
    in.zone = usdaZoneForEngine(place->hardinessZone, place->latitude, place->longitude);
    return in;
}

} // namespace vd
