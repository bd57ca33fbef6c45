/*
 * Handles the care of a hive through the year: winter set-ups, feed, equipment, events and swarms,
 * and its readiness for winter and for the summer dearth. Plain calls go straight to one service.
 * The readiness and stores calls first find the hive, read the clock once and derive the latitude
 * from where the hive stands, then gather its records and pass them to calculation classes. That
 * latitude decides the season, so all parts of one answer must use the same latitude and the same
 * moment.
 */
#include "data/services/apiary/public/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/apiary/feeding_rollup_service.h"
#include "data/services/apiary/hive_equipment_writer.h"
#include "data/services/apiary/hive_event_mutator.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/public/hive_seasonal_inputs.h"
#include "data/services/apiary/swarm_service.h"
#include "data/services/apiary/varroa_treatments.h"
#include "data/services/apiary/winter_config_service.h"
#include "data/tables/hives_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/treatments_table.h"
#include "data/tables/weather_samples_table.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

std::shared_ptr<QueryStream<std::vector<HiveWinterConfig>>>
ApiaryApi::watchWinterConfigs(QString hiveId) const {
    auto db = m_db;
    return db->watch<std::vector<HiveWinterConfig>>(
        TableWatch({}, hiveId, {QStringLiteral("hive_winter_configs")}),
        std::function<std::vector<HiveWinterConfig>()>(
            [db, hiveId] { return WinterConfigService(*db).list(hiveId); }));
}

QFuture<Result<WinterConfigSaved>> ApiaryApi::addWinter(QString hiveId, int winterStartYear,
                                                        WinterConfigEntry entry) const {
    return onData([db = m_db, hiveId, winterStartYear, entry] {
        return WinterConfigService(*db).add(hiveId, winterStartYear, entry);
    });
}

QFuture<Result<void>> ApiaryApi::editWinter(QString configId, WinterConfigEntry entry) const {
    return onData([db = m_db, configId, entry] { WinterConfigService(*db).edit(configId, entry); });
}

QFuture<Result<bool>> ApiaryApi::deleteWinter(QString configId) const {
    return onData([db = m_db, configId] { return WinterConfigService(*db).remove(configId); });
}

std::shared_ptr<QueryStream<std::vector<WinterFeed>>>
ApiaryApi::watchWinterFeedHistory(QString hiveId, std::optional<double> latitude) const {
    auto db = m_db;
    // The latitude is fixed when the stream is made, and only the hive's events are followed.
    // After the hive moves to a place with other seasons, the caller has to ask for a new stream.
    return db->watch<std::vector<WinterFeed>>(
        TableWatch({}, hiveId, {QStringLiteral("hive_events")}),
        std::function<std::vector<WinterFeed>()>(
            [db, hiveId, latitude] { return FeedingRollupService(*db).winterHistory(hiveId, latitude); }));
}

QFuture<Result<FeedRollup>> ApiaryApi::feedForRange(QString hiveId, QDateTime start, QDateTime end) const {
    return onData([db = m_db, hiveId, start, end] {
        return FeedingRollupService(*db).forHiveRange(hiveId, start, end);
    });
}

// The caller names the winter and the latitude here; feedThisWinter works out both from the clock
// and the hive's place.
QFuture<Result<FeedRollup>> ApiaryApi::feedForWinter(QString hiveId, int winterStartYear,
                                                     std::optional<double> latitude) const {
    return onData([db = m_db, hiveId, winterStartYear, latitude] {
        return FeedingRollupService(*db).forHiveWinter(hiveId, winterStartYear, latitude);
    });
}

QFuture<Result<std::optional<HiveEquipment>>>
ApiaryApi::saveEquipment(QString hiveId, std::optional<HiveEquipment> equipment) const {
    // An empty optional is passed on to the writer like a value, and the answer is what the writer
    // returns, not the argument.
    return onData([db = m_db, hiveId, equipment] { return HiveEquipmentWriter(*db).set(hiveId, equipment); });
}

QFuture<Result<QString>> ApiaryApi::saveEvent(HiveEventDraft draft) const {
    return onData([db = m_db, draft] { return HiveEventMutator(*db).save(draft); });
}

// Writes the swarm first and then reads the hive, the event and the queen back, so the answer
// reports what the write recorded. If a later read throws, this function does not undo the swarm.
QFuture<Result<LoggedSwarm>> ApiaryApi::recordSwarm(QString hiveId, std::optional<QString> notes,
                                                    QDateTime at) const {
    return onData([db = m_db, hiveId, notes, at] {
        LoggedSwarm out;
        out.eventId = SwarmService(*db).recordSwarm(hiveId, notes, at);
        if (const auto hive = db->hives().findById(hiveId))
            out.hiveName = hive->name;
        // The event is read back because it names the queen that left; recordSwarm returns only
        // its id.
        const auto event = db->hiveEvents().findById(out.eventId);
        // The queen fields are set only if the event names a queen and her row exists; otherwise
        // they keep their defaults.
        if (event && event->affectedQueenId)
            if (const auto queen = db->queens().findById(*event->affectedQueenId)) {
                out.queenLeft = true;
                out.queenName = queen->name;
            }
        return out;
    });
}

namespace {

// A treatment points to its target by kind and id, so both are matched. The bound values must stay
// in the order of the question marks.
std::vector<Treatment> treatmentsOfHive(GardenDatabase& db, const QString& hiveId) {
    return db.treatments().select(QStringLiteral("\"target_type\" = ? AND \"target_id\" = ?"),
                                  {enumName(EntityType::hive), hiveId});
}

// Without a profile the threshold is the default of a fresh WinterReadinessInputs. dearthReadiness
// uses this function too, so both checks judge mites by one limit.
int miteThresholdOf(GardenDatabase& db) {
    if (const auto profile = UserProfileRepository(db).loadProfile())
        return static_cast<int>(profile->hiveVarroaAlertThreshold);
    return WinterReadinessInputs{}.miteThreshold;
}

// Where the hive stands at `at` decides its hemisphere; an unknown hive counts as northern.
std::optional<double> latitudeAt(GardenDatabase& db, const std::optional<Hive>& hive, const QDateTime& at) {
    if (!hive)
        return std::nullopt;
    // The moment is passed along because a hive can be moved, and its place depends on the date
    // asked about.
    return HiveQueries(db).resolveLocation(hive->id, at, hive->propertyId).latitude;
}

FeedRollup feedOfWinterAt(GardenDatabase& db, const QString& hiveId, const QDateTime& now,
                          std::optional<double> latitude) {
    // A northern winter spans the new year, so the calendar year of now would be wrong in January.
    // The start year is worked out instead, with the same latitude as the sum itself, so that both
    // mean the same winter.
    return FeedingRollupService(db).forHiveWinter(
        hiveId, FeedingRollupService::winterStartYearFor(now, latitude), latitude);
}

} // namespace

QFuture<Result<HiveWinterOutlook>> ApiaryApi::winterOutlook(QString hiveId, WinterSeverity severity) const {
    return onData([db = m_db, hiveId, severity] {
        HiveWinterOutlook out;
        const auto hive = db->hives().findById(hiveId);
        // An unknown or archived hive gets an outlook with default values, not a failure.
        if (!hive || hive->status == HiveStatus::archived)
            return out;
        const QDateTime now = Clock::now();
        HiveQueries queries(*db);
        const std::optional<double> latitude = latitudeAt(*db, hive, now);
        // Designated initializers must follow the order in which the struct declares its fields,
        // so a new one has to go in its proper place.
        WinterReadinessInputs in{.hives = {*hive},
                                 .events = queries.eventsFor(hiveId),
                                 .harvests = queries.harvestsFor(hiveId),
                                 .inspections = InspectionCounts::of(queries.inspectionsFor(hiveId)),
                                 .latitude = latitude,
                                 .now = now,
                                 .severity = severity,
                                 .treatments = treatmentsOfHive(*db, hiveId),
                                 .varroaTreatmentTypeIds = VarroaTreatments::typeIds(*db)};
        in.miteThreshold = miteThresholdOf(*db);
        out.inSeason = WinterReadiness::inSeason(now, latitude);
        out.showStoresLine = WinterReadiness::showWinterStoresLine(now, latitude, std::nullopt);
        // Only this hive goes in, so the first row is its row. The list can be empty, and then
        // readiness keeps its default.
        const auto rows = WinterReadiness::buildRows(in);
        if (!rows.empty())
            out.readiness = rows.front();
        return out;
    });
}

QFuture<Result<FeedRollup>> ApiaryApi::feedThisWinter(QString hiveId) const {
    return onData([db = m_db, hiveId] {
        const QDateTime now = Clock::now();
        // An unknown hive gives no latitude but is no error here: the sum is still asked for under
        // its id.
        return feedOfWinterAt(*db, hiveId, now, latitudeAt(*db, db->hives().findById(hiveId), now));
    });
}

// Combines the honey last counted in frames with the feed given since, so that no feed is counted
// twice.
QFuture<Result<WinterStores>> ApiaryApi::storesNow(QString hiveId) const {
    return onData([db = m_db, hiveId] {
        const QDateTime now = Clock::now();
        const auto hive = db->hives().findById(hiveId);
        const std::optional<double> latitude = latitudeAt(*db, hive, now);
        HiveQueries queries(*db);
        std::optional<HoneyCount> honey;
        // Without a count honey stays empty, and the loop below then adds all of this winter's
        // feed.
        if (const auto count = HiveSeasonalInputs::latestFallCount(
                queries.inspectionsFor(hiveId), queries.harvestsFor(hiveId), now, latitude))
            honey = HoneyCount{count->at, count->byBox, count->frames};
        // Feed given before the frames were counted is already in those frames.
        FeedRollup fed;
        // Feed counts if it falls in the same winter as now and came after the frame count. With
        // frames counted on 1 October, feed from 5 October of that winter is added, while feed
        // from 20 September is left out.
        for (const HiveEvent& e : queries.eventsFor(hiveId))
            if (e.eventType == HiveEventType::fed &&
                FeedingRollupService::winterStartYearFor(e.occurredAt, latitude) ==
                    FeedingRollupService::winterStartYearFor(now, latitude) &&
                (!honey || WinterReadiness::earlier(honey->at, e.occurredAt)))
                fed.add(e);
        // An unknown hive is treated like one with no equipment recorded. The feed goes in as its
        // sugar equivalent, not as the amounts entered.
        return WinterStores::of(HiveEquipment::parse(hive ? hive->equipmentJson : std::nullopt), honey,
                                fed.sugarEquivalentLb);
    });
}

QFuture<Result<std::optional<HiveDearthReadiness>>> ApiaryApi::dearthReadiness(QString hiveId) const {
    return onData([db = m_db, hiveId]() -> std::optional<HiveDearthReadiness> {
        const auto hive = db->hives().findById(hiveId);
        // Only an active hive gets an answer, which is stricter than winterOutlook, where only
        // archived ones are turned away.
        if (!hive || hive->status != HiveStatus::active)
            return std::nullopt;
        const QDateTime now = Clock::now();
        // The hive's place's window (the active place's for a hive of none), else the one of no place.
        const auto window = SeasonWindowRepository(*db).forProperty(hive->propertyId);
        if (!window || !SummerDearthReadiness::isWithinSummerDearth(*window, now))
            return std::nullopt;
        // Being within the window does not settle when it began, so the start is asked for
        // separately and may be missing.
        const auto start = SummerDearthReadiness::dearthStart(*window, now);
        if (!start)
            return std::nullopt;
        // The hive's records are read only after the season checks, so outside the dearth none of
        // them is loaded.
        HiveQueries queries(*db);
        const auto rows = SummerDearthReadiness::buildRows(
            {.hives = {*hive},
             .dearthStart = *start,
             .events = queries.eventsFor(hiveId),
             .harvests = queries.harvestsFor(hiveId),
             .names = {{hive->id, hive->name}},
             .inspections = InspectionCounts::of(queries.inspectionsFor(hiveId)),
             .miteThreshold = miteThresholdOf(*db),
             .treatments = treatmentsOfHive(*db, hiveId),
             .varroaTreatmentTypeIds = VarroaTreatments::typeIds(*db)});
        // No row for the hive gives the same empty answer as being out of season.
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    });
}

QFuture<Result<std::optional<double>>> ApiaryApi::freshTemperatureF(QDateTime now) const {
    return onData([db = m_db, now]() -> std::optional<double> {
        const auto sample = WeatherSampleRepository(*db).latest();
        // A reading exactly kFreshReadingSeconds old is already too old. The age is measured
        // against the caller's now, not the clock, and a reading stamped later than now has a
        // negative age and passes.
        if (!sample || sample->sampledAt.secsTo(now) >= kFreshReadingSeconds)
            return std::nullopt;
        return sample->tempF;
    });
}

} // namespace vd
