#include "data/services/irrigation/irrigation_pause_sync.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/irrigation/irrigation_pause_tracker.h"
#include "data/services/weather/ambient_daily_aggregate.h"
#include "data/sql_filter.h"
#include "data/tables/crops_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/weather_samples_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <map>
#include <mutex>

namespace vd {

namespace {

std::mutex& pauseRunLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

QStringList manualIrrigationPlantLabels(GardenDatabase& db, const std::optional<QString>& propertyId) {
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    const auto plantings =
        db.plantings().select(QStringLiteral("\"status\" = 'active' AND (") + owned.sql + u')', owned.binds,
                              QStringLiteral("rowid"));
    std::map<QString, std::optional<IrrigationType>> zoneTypes;
    for (const auto& zone : db.irrigationZones().all())
        zoneTypes[zone.id] = zone.irrigationType;
    std::map<QString, std::optional<QString>> plotZones;
    for (const auto& plot : db.zones().all())
        plotZones[plot.id] = plot.irrigationZoneId;
    const auto typeOfZone = [&](const std::optional<QString>& id) -> std::optional<IrrigationType> {
        if (!id)
            return std::nullopt;
        const auto found = zoneTypes.find(*id);
        return found == zoneTypes.end() ? std::nullopt : found->second;
    };

    QStringList labels;
    for (const auto& planting : plantings) {
        std::optional<IrrigationType> type = planting.irrigationType;
        if (!type)
            type = typeOfZone(planting.irrigationZoneId);
        if (!type && planting.zoneId)
            if (const auto plot = plotZones.find(*planting.zoneId); plot != plotZones.end())
                type = typeOfZone(plot->second);
        if (type && *type != IrrigationType::none && *type != IrrigationType::handWater)
            continue;
        const auto variety = db.varieties().findById(planting.varietyId);
        QString label = variety ? variety->name : QStringLiteral("Plant");
        if (variety && variety->name == QLatin1String("Unspecified"))
            if (const auto crop = db.crops().findById(variety->cropId))
                label = crop->name;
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
                                  QString::fromUtf8(e.what());
    }
}

} // namespace vd
