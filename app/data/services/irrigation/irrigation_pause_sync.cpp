#include "data/services/irrigation/irrigation_pause_sync.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/redact_secrets.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/planting_labels.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/irrigation/irrigation_pause_tracker.h"
#include "data/services/irrigation/property_watering.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/sql_filter.h"
#include "data/tables/plantings_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <mutex>

namespace vd {

namespace {

std::mutex& pauseRunLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

QStringList manualIrrigationPlantLabels(GardenDatabase& db, const std::optional<QString>& propertyId) {
    if (!propertyId)
        return {};
    const auto property = db.properties().findById(*propertyId);
    if (!property)
        return {};
    const PropertyWatering watering = PropertyWatering::read(db, *property);
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    const auto plantings =
        db.plantings().select(QStringLiteral("\"status\" = 'active' AND (") + owned.sql + u')', owned.binds,
                              QStringLiteral("rowid"));
    if (plantings.empty())
        return {};
    const CropCatalogueMaps catalogue = CropCatalogueMaps::read(db);
    QStringList labels;
    for (const auto& planting : plantings) {
        if (!plantingCrop(planting, catalogue) || !watering.isRainfed(planting))
            continue;
        QString label = plantingVarietyName(planting, catalogue);
        if (planting.locationText && !planting.locationText->isEmpty())
            label += QStringLiteral(" (") + *planting.locationText + u')';
        labels << label;
    }
    return labels;
}

void syncIrrigationPauseReminders(GardenDatabase& db, const UserProfileData& profile,
                                  IrrigationAdvisor* advisor) {
    if (!profile.latitude || !profile.longitude)
        return;
    const std::lock_guard<std::mutex> oneAtATime(pauseRunLock());
    try {
        const auto propertyId = ActivePropertyRepository(db).resolveReadOnly();
        const QStringList labels = manualIrrigationPlantLabels(db, propertyId);
        if (!CacheStore(db).isSwitchOn(CacheStore::kIrrigationResumeEnabled) || labels.isEmpty()) {
            // Snoozed ones stay: the user put those off on purpose.
            IrrigationPauseTracker::closeOpenReminders(db, true, false);
            return;
        }
        const auto samples = WeatherSampleRepository(db).forProperty(propertyId, Clock::now().addDays(-7));
        const auto aggregates = aggregateAmbientDaily(samples);
        const auto zone = usdaZoneForEngine(profile.hardinessZone, profile.latitude, profile.longitude);
        IrrigationPauseTracker(db).tick(advisor, aggregates, zone, labels, *profile.latitude,
                                        *profile.longitude, propertyId);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("syncIrrigationPauseReminders failed: ") +
                                  redactSecrets(QString::fromUtf8(e.what()));
    }
}

} // namespace vd
