#include "data/services/apiary/hive_care_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/apiary/feeding_rollup_service.h"
#include "data/services/apiary/hive_equipment_writer.h"
#include "data/services/apiary/hive_inspection_pdf.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/swarm_service.h"
#include "data/tables/hives_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/treatments_table.h"
#include "data/tables/weather_samples_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

HiveCareApi::HiveCareApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<HiveWinterConfig>>>
HiveCareApi::watchWinterConfigs(QString hiveId) const {
    auto db = m_db;
    return db->watch<std::vector<HiveWinterConfig>>(
        {QStringLiteral("hive_winter_configs")}, std::function<std::vector<HiveWinterConfig>()>([db, hiveId] {
            return WinterConfigService(*db).list(hiveId);
        }));
}

QFuture<Result<WinterConfigSaved>> HiveCareApi::addWinter(QString hiveId, int winterStartYear,
                                                          WinterConfigEntry entry) const {
    return onData([db = m_db, hiveId, winterStartYear, entry] {
        return WinterConfigService(*db).add(hiveId, winterStartYear, entry);
    });
}

QFuture<Result<void>> HiveCareApi::editWinter(QString configId, WinterConfigEntry entry) const {
    return onData([db = m_db, configId, entry] { WinterConfigService(*db).edit(configId, entry); });
}

QFuture<Result<bool>> HiveCareApi::deleteWinter(QString configId) const {
    return onData([db = m_db, configId] { return WinterConfigService(*db).remove(configId); });
}

std::shared_ptr<QueryStream<std::vector<WinterFeed>>>
HiveCareApi::watchWinterFeedHistory(QString hiveId, std::optional<double> latitude) const {
    auto db = m_db;
    return db->watch<std::vector<WinterFeed>>(
        {QStringLiteral("hive_events")}, std::function<std::vector<WinterFeed>()>([db, hiveId, latitude] {
            return FeedingRollupService(*db).winterHistory(hiveId, latitude);
        }));
}

QFuture<Result<FeedRollup>> HiveCareApi::feedForRange(QString hiveId, QDateTime start, QDateTime end) const {
    return onData([db = m_db, hiveId, start, end] {
        return FeedingRollupService(*db).forHiveRange(hiveId, start, end);
    });
}

QFuture<Result<FeedRollup>> HiveCareApi::feedForWinter(QString hiveId, int winterStartYear,
                                                       std::optional<double> latitude) const {
    return onData([db = m_db, hiveId, winterStartYear, latitude] {
        return FeedingRollupService(*db).forHiveWinter(hiveId, winterStartYear, latitude);
    });
}

QFuture<Result<std::optional<HiveEquipment>>>
HiveCareApi::saveEquipment(QString hiveId, std::optional<HiveEquipment> equipment) const {
    return onData([db = m_db, hiveId, equipment] { return HiveEquipmentWriter(*db).set(hiveId, equipment); });
}

QFuture<Result<QString>> HiveCareApi::saveEvent(HiveEventDraft draft) const {
    return onData([db = m_db, draft] { return HiveEventMutator(*db).save(draft); });
}

QFuture<Result<LoggedSwarm>> HiveCareApi::recordSwarm(QString hiveId, std::optional<QString> notes,
                                                      QDateTime at) const {
    return onData([db = m_db, hiveId, notes, at] {
        LoggedSwarm out;
        out.eventId = SwarmService(*db).recordSwarm(hiveId, notes, at);
        if (const auto hive = db->hives().findById(hiveId))
            out.hiveName = hive->name;
        const auto event = db->hiveEvents().findById(out.eventId);
        if (event && event->affectedQueenId)
            if (const auto queen = db->queens().findById(*event->affectedQueenId)) {
                out.queenLeft = true;
                out.queenName = queen->name;
            }
        return out;
    });
}

QFuture<Result<QString>> HiveCareApi::writeInspectionPdf(QString hiveId, std::optional<QDateTime> start,
                                                         QString languageCode) const {
    return onData([db = m_db, hiveId, start, languageCode] {
        return HiveInspectionPdf::write(HiveInspectionPdf::gather(*db, hiveId, start),
                                        lookupAppLocalizations(languageCode), Clock::now());
    });
}

QFuture<Result<HiveWinterOutlook>> HiveCareApi::winterOutlook(QString hiveId) const {
    return onData([db = m_db, hiveId] {
        HiveWinterOutlook out;
        const auto hive = db->hives().findById(hiveId);
        if (!hive || hive->status == HiveStatus::archived)
            return out;
        const QDateTime now = Clock::now();
        HiveQueries queries(*db);
        const std::optional<double> latitude =
            queries.resolveLocation(hiveId, now, hive->propertyId).latitude;
        WinterReadinessInputs in{
            .hives = {*hive},
            .events = queries.eventsFor(hiveId),
            .harvests = queries.harvestsFor(hiveId),
            .inspections = queries.inspectionsFor(hiveId),
            .latitude = latitude,
            .now = now,
            .severity = WinterSeverity::average,
            .treatments = db->treatments().select(QStringLiteral("\"target_type\" = ? AND \"target_id\" = ?"),
                                                  {enumName(EntityType::hive), hiveId})};
        if (const auto profile = UserProfileRepository(*db).loadProfile())
            in.miteThreshold = static_cast<int>(profile->hiveVarroaAlertThreshold);
        out.inSeason = WinterReadiness::inSeason(now, latitude);
        out.showStoresLine = WinterReadiness::showWinterStoresLine(now, latitude, std::nullopt);
        const auto rows = WinterReadiness::buildRows(in);
        if (!rows.empty())
            out.readiness = rows.front();
        return out;
    });
}

QFuture<Result<std::optional<double>>> HiveCareApi::freshTemperatureF(QDateTime now) const {
    return onData([db = m_db, now]() -> std::optional<double> {
        const auto sample = WeatherSampleRepository(*db).latest();
        if (!sample || sample->sampledAt.secsTo(now) >= kFreshReadingSeconds)
            return std::nullopt;
        return sample->tempF;
    });
}

} // namespace vd
