// The run: its order, the template dispatch, the presence checks and the reads evaluators share.
#include "data/services/reminders/rule_engine.h"

#include "data/db/garden_database.h"
#include "data/db/raw_field.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/errors.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/interned_texts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/helpers/redact_secrets.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/crop_catalogue_maps.h"
#include "data/repositories/readable_plantings.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/reminders/fertigation_coverage.h"
#include "data/services/reminders/rule_json.h"
#include "data/services/weather/public/ambient_daily_aggregate.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/zones_table.h"
#include "l10n/app_language.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

namespace vd {

namespace {
constexpr qint64 kStationWeekSeconds = 604'800;

// The columns of a planting that the watering and feeding evaluators, and the helpers they hand a
// planting to, read: a run reads every active planting, and building the forty others (local-time
// dates among them) cost more than the query. A field left out stays at its default.
constexpr char kLeanPlantingColumns[] =
    "id, variety_id, property_id, zone_id, location_text, started_date, transplanted_date, quantity, "
    "irrigation_type, irrigation_minutes_per_run, irrigation_runs_per_week, irrigation_runs_per_day, "
    "irrigation_interval_days, irrigation_calibration_minutes, irrigation_zone_id, soil_type, mulch_type, "
    "feeding_stage_override, hydro_system, growing_medium";
// Where a read of the lean columns then the rowid finds the rowid: after the last lean column.
constexpr int kLeanPlantingRowidColumn = [] {
    int columns = 1;
    for (const char c : kLeanPlantingColumns)
        columns += c == ',';
    return columns;
}();

// A whole-number or time column read straight off the statement; anything else stored there
// (a NULL, a fraction, a number stored as text) is read as the typed layer reads it.
std::optional<std::int64_t> leanInt(const RawRow& row, int column, const char* name) {
    const RawValue stored = row.stored(column);
    if (stored.type() == RawValue::integer)
        return stored.asInteger();
    return rawField<Int, Nullable>(row, column, name);
}

// What one read of the plantings meets again row after row: their variety, place and plot ids,
// their stored kinds and their start days, each made once (a local time works its offset out on
// every one made) and shared by the rows that hold it.
struct LeanPlantingReads {
    InternedTexts texts;
    StoredEnums<IrrigationType> irrigationTypes;
    StoredEnums<SoilType> soilTypes;
    StoredEnums<MulchType> mulchTypes;
    StoredEnums<HydroSystem> hydroSystems;
    QHash<std::int64_t, QDateTime> dates;

    template <bool N> FieldT<Text, N> text(const RawRow& row, int column, const char* name) {
        const RawValue stored = row.stored(column);
        if (stored.type() == RawValue::text)
            return texts(stored.asText());
        return rawText<N>(row, column, name);
    }

    template <bool N> FieldT<DateTime, N> dateTime(const RawRow& row, int column, const char* name) {
        const RawValue stored = row.stored(column);
        if (stored.type() != RawValue::integer)
            return rawField<DateTime, N>(row, column, name);
        const std::int64_t seconds = stored.asInteger();
        auto it = dates.constFind(seconds);
        if (it == dates.constEnd())
            it = dates.insert(seconds, QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime));
        return *it;
    }
};

// Filled in place: a planting is a large row to move.
void readLeanPlanting(const RawRow& row, Planting& p, LeanPlantingReads& reads) {
    p.id = rawText<NotNull>(row, 0, "id");
    p.varietyId = reads.text<NotNull>(row, 1, "variety_id");
    p.propertyId = reads.text<Nullable>(row, 2, "property_id");
    p.zoneId = reads.text<Nullable>(row, 3, "zone_id");
    p.locationText = reads.text<Nullable>(row, 4, "location_text");
    p.startedDate = reads.dateTime<NotNull>(row, 5, "started_date");
    p.transplantedDate = reads.dateTime<Nullable>(row, 6, "transplanted_date");
    p.quantity = leanInt(row, 7, "quantity");
    p.irrigationType = reads.irrigationTypes(row, 8, "irrigation_type");
    p.irrigationMinutesPerRun = leanInt(row, 9, "irrigation_minutes_per_run");
    p.irrigationRunsPerWeek = leanInt(row, 10, "irrigation_runs_per_week");
    p.irrigationRunsPerDay = leanInt(row, 11, "irrigation_runs_per_day");
    p.irrigationIntervalDays = leanInt(row, 12, "irrigation_interval_days");
    p.irrigationCalibrationMinutes = leanInt(row, 13, "irrigation_calibration_minutes");
    p.irrigationZoneId = reads.text<Nullable>(row, 14, "irrigation_zone_id");
    p.soilType = reads.soilTypes(row, 15, "soil_type");
    p.mulchType = reads.mulchTypes(row, 16, "mulch_type");
    p.status = PlantingStatus::active; // the only status the query reads
    p.feedingStageOverride = leanInt(row, 17, "feeding_stage_override");
    p.hydroSystem = reads.hydroSystems(row, 18, "hydro_system");
    p.growingMedium = rawField<Converted<GrowingMediumConverter>, Nullable>(row, 19, "growing_medium");
}

// The run's reads of the plantings and the plots are kept from one run to the next while nothing
// writes their tables: temporary triggers give each table's mark beside the file a new random
// value at every write of it. A write rolled back takes its mark back with it, and the mark of a
// state that is gone does not come again. The plantings' writes are also logged by rowid under the
// mark they left, so an edit of a few plantings reads those again rather than all of them.
const QString kPlantingWrites = QStringLiteral("rule_engine_planting_writes");
const QString kPlantingRowWrites = QStringLiteral("rule_engine_planting_row_writes");
const QStringList kMarkedTables{QStringLiteral("plantings"), QStringLiteral("zones"),
                                QStringLiteral("irrigation_zones"), QStringLiteral("planting_zones")};
// More plantings written since the kept read than this are read again all together.
constexpr int kPlantingsPatchedAtMost = 64;

const QStringList& plantingWritesTriggers() {
    static const QStringList names = keptTableTriggers(kPlantingWrites, kMarkedTables);
    return names;
}

PlantingWriteMarks readPlantingWritesMark(GardenDatabase& db) {
    const QStringList& triggers = plantingWritesTriggers();
    if (keptTableStale(db, kPlantingWrites, triggers))
        db.transaction([&] {
            db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + kPlantingRowWrites);
            db.execute(QStringLiteral("CREATE TEMP TABLE %1 (tbl TEXT PRIMARY KEY, mark INTEGER NOT NULL)")
                           .arg(kPlantingWrites));
            db.execute(QStringLiteral("CREATE TEMP TABLE %1 (seq INTEGER PRIMARY KEY, mark INTEGER NOT NULL, "
                                      "row INTEGER)")
                           .arg(kPlantingRowWrites));
            db.execute(QStringLiteral("CREATE INDEX temp.%1_mark ON %1 (mark)").arg(kPlantingRowWrites));
            for (const QString& table : kMarkedTables)
                db.execute(QStringLiteral("INSERT INTO temp.%1 (tbl, mark) VALUES (?, random())")
                               .arg(kPlantingWrites),
                           {table});
            // The state the tables were found in, for a read made before any write.
            db.execute(QStringLiteral("INSERT INTO temp.%1 (mark, row) SELECT mark, NULL FROM temp.%2 WHERE "
                                      "tbl = 'plantings'")
                           .arg(kPlantingRowWrites, kPlantingWrites));
            qsizetype at = 0;
            for (const QString& table : kMarkedTables)
                for (const char* write : {"INSERT", "DELETE", "UPDATE"}) {
                    QString body = QStringLiteral("UPDATE %1 SET mark = random() WHERE tbl = '%2';")
                                       .arg(kPlantingWrites, table);
                    if (table == kMarkedTables.front()) {
                        const QString logged = QStringLiteral(" INSERT INTO %1 (mark, row) SELECT mark, %3 "
                                                              "FROM %2 WHERE tbl = 'plantings'%4;")
                                                   .arg(kPlantingRowWrites, kPlantingWrites);
                        const QLatin1String kind(write);
                        if (kind != QLatin1String("INSERT"))
                            body += logged.arg(QStringLiteral("OLD.rowid"), QString());
                        if (kind != QLatin1String("DELETE"))
                            body += logged.arg(QStringLiteral("NEW.rowid"),
                                               kind == QLatin1String("UPDATE")
                                                   ? QStringLiteral(" AND NEW.rowid IS NOT OLD.rowid")
                                                   : QString());
                    }
                    db.execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.%3 BEGIN %4 END")
                                   .arg(triggers[at++], QLatin1String(write), table, body));
                }
            markKeptTableCurrent(db, kPlantingWrites);
        });
    PlantingWriteMarks marks;
    forEachRawRow(db, QStringLiteral("SELECT tbl, mark FROM temp.") + kPlantingWrites, {},
                  [&](const RawRow& row) {
                      const std::string_view table = row.text(0);
                      const std::int64_t mark = row.integer(1);
                      if (table == "plantings")
                          marks.plantings = mark;
                      else if (table == "zones")
                          marks.plots = mark;
                      else if (table == "irrigation_zones")
                          marks.irrigationZones = mark;
                      else if (table == "planting_zones")
                          marks.plantingPlots = mark;
                  });
    return marks;
}

// The rowids of the plantings written since the state of the plantings' mark `since`, and the
// last entry of the log at it; none when the log no longer holds that state or more were written
// than are worth reading one by one.
struct PlantingRowsWritten {
    std::int64_t after = 0;
    std::vector<std::int64_t> rowids{};
};
std::optional<PlantingRowsWritten> plantingRowsWrittenSince(GardenDatabase& db, std::int64_t since) {
    std::optional<std::int64_t> at;
    forEachRawRow(db, QStringLiteral("SELECT MAX(seq) FROM temp.%1 WHERE mark = ?").arg(kPlantingRowWrites),
                  {since}, [&](const RawRow& row) {
                      if (!row.isNull(0))
                          at = row.integer(0);
                  });
    if (!at)
        return std::nullopt;
    PlantingRowsWritten written{.after = *at};
    forEachRawRow(
        db,
        QStringLiteral("SELECT DISTINCT row FROM temp.%1 WHERE seq > ? AND row IS NOT NULL LIMIT %2")
            .arg(kPlantingRowWrites)
            .arg(kPlantingsPatchedAtMost + 1),
        {written.after}, [&](const RawRow& row) { written.rowids.push_back(row.integer(0)); });
    if (written.rowids.size() > std::size_t(kPlantingsPatchedAtMost))
        return std::nullopt;
    std::sort(written.rowids.begin(), written.rowids.end());
    return written;
}

// The log before the state of `mark` is of no more use: the kept read is at it or after.
void forgetPlantingRowsBefore(GardenDatabase& db, std::int64_t mark) {
    try {
        db.execute(
            QStringLiteral("DELETE FROM temp.%1 WHERE seq < (SELECT MAX(seq) FROM temp.%1 WHERE mark = ?)")
                .arg(kPlantingRowWrites),
            {mark});
    } catch (const SqliteError&) {
        // Kept for longer: it is only the log.
    }
}

// The last run's reads, under the file and local zone they were read at (a local time is made in
// the zone of its making), each with the mark of its tables it was read at.
struct KeptPlantingReads {
    QString path{};
    QByteArray zone{};
    std::int64_t plantingsMark = 0;
    std::optional<std::optional<QString>> plantingsOwner{}; // the active property they were read for
    std::shared_ptr<const std::vector<Planting>> plantings{};
    std::vector<std::int64_t> plantingRowids{}; // of `plantings`, in their order
    QSet<QString> plantingIds{};
    std::int64_t plotsOfPlantingsMark = 0;                                 // of planting_zones
    std::shared_ptr<const QHash<QString, QStringList>> plotsOfPlantings{}; // of `plantings`
    std::int64_t plotsMark = 0;
    std::optional<std::optional<QString>> plotsOwner{};
    std::shared_ptr<const std::map<QString, Zone>> feedingPlots{};
    std::int64_t irrigationZonesMark = 0;
    std::optional<QString> irrigationZonesOwner{};
    std::shared_ptr<const std::vector<IrrigationZone>> irrigationZones{};
};

struct KeptReadsStore {
    std::mutex lock;
    KeptPlantingReads kept;
};

KeptReadsStore& keptReadsStore() {
    static KeptReadsStore store;
    return store;
}

// `fn` with the kept reads of `path` (none kept when the file or the zone differs from the last).
template <class F> auto withKeptReads(const QString& path, F&& fn) {
    KeptReadsStore& store = keptReadsStore();
    const std::lock_guard<std::mutex> held(store.lock);
    const QByteArray zone = qgetenv("TZ");
    KeptPlantingReads& kept = store.kept;
    if (kept.path != path || kept.zone != zone)
        kept = KeptPlantingReads{.path = path, .zone = zone};
    return fn(kept);
}
} // namespace

// The periodic cycle and the dashboard's irrigation pass would otherwise judge and write the same
// reminders and counters at once.
std::mutex& ruleEngineEvaluationLock() {
    static std::mutex lock;
    return lock;
}

RuleEngine::RuleEngine(GardenDatabase& db, NotificationService& notifications,
                       std::optional<CurrentWeather> current, std::vector<DailyForecast> forecast,
                       Units units)
    : m_db(db)
    , m_notifications(notifications)
    , m_current(std::move(current))
    , m_forecast(std::move(forecast))
    , m_units(units) {}

const std::vector<RuleEngine::Builtin>& RuleEngine::builtins() {
    // The order is part of the behaviour: the sweep retires lifecycle reminders of plantings that
    // no longer qualify before new ones are made.
    static const std::vector<Builtin> list{
        {"orphaned lifecycle sweep", &RuleEngine::_sweepOrphanedLifecycleReminders},
        {"lifecycle reminders", &RuleEngine::_evalLifecycleForAllPlantings},
        {"adaptive flock reminders", &RuleEngine::_evalAdaptiveFlockReminders, false, true},
        {"animal feed transitions", &RuleEngine::_evalAnimalFeedTransitions, false, true},
        {"irrigation tweaks", &RuleEngine::_evalIrrigationTweaks, true},
        {"rain-fed deficit", &RuleEngine::_evalRainfedDeficit, true},
        {"fertigation refills", &RuleEngine::_evalFertigationRefills, true},
        {"category fertilise reminders", &RuleEngine::_evalCategoryFertilizeReminders, true},
        {"stage feeding reminders", &RuleEngine::_evalStageFeedingReminders, true},
        {"mid-season fertilise reminders", &RuleEngine::_evalMidSeasonFertilizeReminders, true},
        {"succession reminders", &RuleEngine::_evalSuccessionReminders},
        {"compost reminders", &RuleEngine::_evalCompostReminders, false, true},
        {"cold-front protection", &RuleEngine::_evalColdFrontProtectionReminders, false, true},
        {"crop rotation reminders", &RuleEngine::_evalCropRotationReminders},
        {"plot capacity reminders", &RuleEngine::_evalPlotCapacityReminders},
    };
    return list;
}

std::vector<std::pair<QString, bool>> RuleEngine::builtinEvaluators() {
    std::vector<std::pair<QString, bool>> out;
    for (const Builtin& b : builtins())
        out.emplace_back(QString::fromLatin1(b.name), b.run != nullptr);
    return out;
}

ReminderIndex& RuleEngine::reminders() {
    if (!m_reminders.isLoaded())
        m_reminders.load(m_db);
    return m_reminders;
}

QHash<QString, QDateTime>& RuleEngine::suppressions() {
    if (!m_suppressions) {
        m_suppressions.emplace();
        for (const ReminderSuppression& row : m_db.reminderSuppressions().all())
            m_suppressions->insert(row.dedupeKey, row.suppressedAt);
    }
    return *m_suppressions;
}

std::optional<QString> RuleEngine::ownerProperty(const char* table, const QString& id) {
    const QString name = QLatin1String(table);
    auto owners = m_ownerProperties.find(name);
    if (owners == m_ownerProperties.end()) {
        owners = m_ownerProperties.insert(name, {});
        // The name is one of this file's constants.
        const QString owner =
            name == QLatin1String("properties") ? QStringLiteral("id") : QStringLiteral("property_id");
        const auto text = [](std::string_view utf8) {
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        };
        forEachRawRow(m_db, QStringLiteral("SELECT id, %1 AS owner FROM \"%2\"").arg(owner, name), {},
                      [&](const RawRow& row) { owners->insert(text(row.text(0)), text(row.text(1))); });
    }
    const auto it = owners->constFind(id);
    if (it == owners->constEnd() || it->isEmpty())
        return std::nullopt;
    return *it;
}

const CropCatalogueMaps& RuleEngine::catalogue() {
    if (!m_catalogue)
        m_catalogue = std::make_shared<const CropCatalogueMaps>(CropCatalogueMaps::read(m_db));
    return *m_catalogue;
}

IrrigationAdvisor& RuleEngine::irrigationAdvisor() {
    if (!m_irrigationAdvisor) {
        m_irrigationAdvisor = std::make_shared<IrrigationAdvisor>(&m_db);
        // The run's profile has them.
        m_irrigationAdvisor->setUnits(m_units);
    }
    return *m_irrigationAdvisor;
}

const std::optional<Property>& RuleEngine::activeProperty() {
    if (!m_activeProperty)
        // The run has resolved the place already.
        m_activeProperty = std::make_shared<const std::optional<Property>>(
            m_activePropertyId ? m_db.properties().findById(*m_activePropertyId) : activePropertyRow(m_db));
    return *m_activeProperty;
}

const std::map<QString, Zone>& RuleEngine::propertyPlots() {
    if (!m_propertyPlots) {
        auto plots = std::make_shared<std::map<QString, Zone>>();
        if (const auto& property = activeProperty()) {
            if (m_activePropertyId == property->id) {
                // The feeding evaluators' plots are these and the ones of no place: read once.
                for (const auto& [id, plot] : feedingPlots())
                    if (plot.propertyId == property->id)
                        plots->emplace(id, plot);
            } else {
                for (Zone& plot : m_db.zones().select(QStringLiteral("\"property_id\" = ?"), {property->id},
                                                      QStringLiteral("rowid")))
                    plots->emplace(plot.id, std::move(plot));
            }
        }
        m_propertyPlots = std::move(plots);
    }
    return *m_propertyPlots;
}

const std::vector<IrrigationZone>& RuleEngine::propertyIrrigationZones() {
    if (!m_propertyIrrigationZones) {
        const auto& property = activeProperty();
        if (!property) {
            m_propertyIrrigationZones = std::make_shared<const std::vector<IrrigationZone>>();
            return *m_propertyIrrigationZones;
        }
        const auto marks = plantingWritesMark();
        if (marks)
            m_propertyIrrigationZones = withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                return kept.irrigationZonesOwner == property->id &&
                               kept.irrigationZonesMark == marks->irrigationZones
                           ? kept.irrigationZones
                           : nullptr;
            });
        if (!m_propertyIrrigationZones) {
            m_propertyIrrigationZones =
                std::make_shared<const std::vector<IrrigationZone>>(m_db.irrigationZones().select(
                    QStringLiteral("\"property_id\" = ?"), {property->id}, QStringLiteral("rowid")));
            if (marks)
                withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                    kept.irrigationZonesMark = marks->irrigationZones;
                    kept.irrigationZonesOwner = property->id;
                    kept.irrigationZones = m_propertyIrrigationZones;
                });
        }
    }
    return *m_propertyIrrigationZones;
}

const std::vector<AmbientDailyAggregate>& RuleEngine::stationWeek() {
    if (!m_stationWeek) {
        const auto& property = activeProperty();
        m_stationWeek = std::make_shared<const std::vector<AmbientDailyAggregate>>(
            property ? readAmbientDaily(m_db, property->id, propertyNow().addSecs(-kStationWeekSeconds))
                     : std::vector<AmbientDailyAggregate>{});
    }
    return *m_stationWeek;
}

const std::vector<Planting>& RuleEngine::activePlantings() {
    if (!m_activePlantings) {
        const auto marks = plantingWritesMark();
        // The kept read as it is, or to be brought up to date with the plantings written since.
        std::shared_ptr<const std::vector<Planting>> earlier;
        std::vector<std::int64_t> earlierRowids;
        std::int64_t earlierMark = 0;
        if (marks && withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                if (!kept.plantings || kept.plantingsOwner != m_activePropertyId)
                    return false;
                if (kept.plantingsMark != marks->plantings) {
                    earlier = kept.plantings;
                    earlierRowids = kept.plantingRowids;
                    earlierMark = kept.plantingsMark;
                    return false;
                }
                m_activePlantings = kept.plantings;
                m_activePlantingIds = kept.plantingIds;
                return true;
            }))
            return *m_activePlantings;
        const auto owned =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), m_activePropertyId);
        auto plantings = std::make_shared<std::vector<Planting>>();
        std::vector<std::int64_t> rowids;
        LeanPlantingReads reads;
        // The rows of the plantings read, with their rowid after the lean columns.
        const auto readRows = [&](const QString& where, const SqlValues& binds,
                                  const std::function<void(std::int64_t, Planting &&)>& take) {
            // The status spelt out rather than bound: the plantings' partial indexes depend on
            // it, so a bound one has SQLite plan the statement a second time at its first step.
            forEachRawRow(m_db,
                          QStringLiteral("SELECT %1, rowid FROM plantings WHERE \"status\" = '%2' AND %3%4 "
                                         "ORDER BY rowid")
                              .arg(QLatin1String(kLeanPlantingColumns), enumName(PlantingStatus::active),
                                   owned.sql, where),
                          binds, [&](const RawRow& row) {
                              // One row this build cannot read leaves the others to be judged.
                              Planting planting;
                              try {
                                  readLeanPlanting(row, planting, reads);
                              } catch (const InvalidDataException& e) {
                                  const std::string_view id = row.text(0);
                                  logUnreadableRow(QStringLiteral("RuleEngine"), QStringLiteral("planting"),
                                                   QString::fromUtf8(id.data(), qsizetype(id.size())), e);
                                  return;
                              }
                              take(row.integer(kLeanPlantingRowidColumn), std::move(planting));
                          });
        };
        const auto written = earlier ? plantingRowsWrittenSince(m_db, earlierMark) : std::nullopt;
        if (written) {
            // The kept rows not written since, and those written read again, in rowid order.
            SqlValues binds = owned.binds;
            binds.push_back(written->after);
            std::vector<std::pair<std::int64_t, Planting>> fresh;
            readRows(QStringLiteral(" AND rowid IN (SELECT row FROM temp.%1 WHERE seq > ?)")
                         .arg(kPlantingRowWrites),
                     binds,
                     [&](std::int64_t rowid, Planting&& p) { fresh.emplace_back(rowid, std::move(p)); });
            plantings->reserve(earlier->size() + fresh.size());
            rowids.reserve(earlier->size() + fresh.size());
            auto next = fresh.begin();
            const auto takeFreshBefore = [&](std::int64_t rowid) {
                for (; next != fresh.end() && next->first < rowid; ++next) {
                    rowids.push_back(next->first);
                    plantings->push_back(std::move(next->second));
                }
            };
            for (std::size_t i = 0; i < earlier->size(); ++i) {
                const std::int64_t rowid = earlierRowids[i];
                if (std::binary_search(written->rowids.begin(), written->rowids.end(), rowid))
                    continue;
                takeFreshBefore(rowid);
                rowids.push_back(rowid);
                plantings->push_back((*earlier)[i]);
            }
            takeFreshBefore(std::numeric_limits<std::int64_t>::max());
        } else {
            readRows(QString(), owned.binds, [&](std::int64_t rowid, Planting&& p) {
                rowids.push_back(rowid);
                plantings->push_back(std::move(p));
            });
        }
        m_activePlantings = std::move(plantings);
        m_activePlantingIds.clear();
        for (const Planting& planting : *m_activePlantings)
            m_activePlantingIds.insert(planting.id);
        if (marks) {
            withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                kept.plantingsMark = marks->plantings;
                kept.plantingsOwner = m_activePropertyId;
                kept.plantings = m_activePlantings;
                kept.plantingRowids = std::move(rowids);
                kept.plantingIds = m_activePlantingIds;
                kept.plotsOfPlantings.reset();
            });
            forgetPlantingRowsBefore(m_db, marks->plantings);
        }
    }
    return *m_activePlantings;
}

const std::map<QString, Zone>& RuleEngine::feedingPlots() {
    if (!m_feedingPlots) {
        const auto marks = plantingWritesMark();
        if (marks)
            m_feedingPlots = withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                return kept.plotsOwner == m_activePropertyId && kept.plotsMark == marks->plots
                           ? kept.feedingPlots
                           : nullptr;
            });
        if (m_feedingPlots)
            return *m_feedingPlots;
        auto plots = std::make_shared<std::map<QString, Zone>>();
        const auto owned =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), m_activePropertyId);
        for (Zone& plot : m_db.zones().select(owned.sql, owned.binds, QStringLiteral("rowid")))
            plots->emplace(plot.id, std::move(plot));
        m_feedingPlots = std::move(plots);
        if (marks)
            withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                kept.plotsMark = marks->plots;
                kept.plotsOwner = m_activePropertyId;
                kept.feedingPlots = m_feedingPlots;
            });
    }
    return *m_feedingPlots;
}

const FertigationCoverage& RuleEngine::fertigationCoverage() {
    if (!m_coverage)
        m_coverage = std::make_shared<const FertigationCoverage>(
            FertigationCoverage::read(m_db, m_activePropertyId, activePlantings(), feedingPlots(),
                                      {.plotsOf = &activePlantingPlots(),
                                       .property = &activeProperty(),
                                       .zones = &propertyIrrigationZones(),
                                       .setups = m_activePropertyId ? &enabledFertigationSetups() : nullptr,
                                       .refills = m_activePropertyId ? &lastFertigationRefills() : nullptr}));
    return *m_coverage;
}

const std::vector<FertigationSetup>& RuleEngine::enabledFertigationSetups() {
    if (!m_enabledSetups)
        m_enabledSetups = std::make_shared<const std::vector<FertigationSetup>>(
            m_activePropertyId ? m_db.fertigationSetups().select(
                                     QStringLiteral("\"property_id\" = ? AND \"is_enabled\" = 1"),
                                     {*m_activePropertyId}, QStringLiteral("rowid"))
                               : std::vector<FertigationSetup>{});
    return *m_enabledSetups;
}

const QHash<QString, QDateTime>& RuleEngine::lastFertigationRefills() {
    if (!m_lastRefills)
        m_lastRefills = std::make_shared<const QHash<QString, QDateTime>>(
            m_activePropertyId ? FertigationAdvisor::lastRefillsAt(m_db, *m_activePropertyId)
                               : QHash<QString, QDateTime>{});
    return *m_lastRefills;
}

const QHash<QString, QStringList>& RuleEngine::activePlantingPlots() {
    if (!m_activePlantingPlots) {
        const auto& plantings = activePlantings();
        const auto marks = plantingWritesMark();
        // Of the plantings the run holds, when they are the kept ones.
        const auto keptOfThese = [&](KeptPlantingReads& kept) {
            return kept.plantings == m_activePlantings ? &kept : nullptr;
        };
        if (marks)
            m_activePlantingPlots = withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                const auto* of = keptOfThese(kept);
                return of && of->plotsOfPlantingsMark == marks->plantingPlots ? of->plotsOfPlantings
                                                                              : nullptr;
            });
        if (!m_activePlantingPlots) {
            m_activePlantingPlots = std::make_shared<const QHash<QString, QStringList>>(
                FertigationCoverage::plotsOfPlantings(m_db, plantings));
            if (marks)
                withKeptReads(m_db.path(), [&](KeptPlantingReads& kept) {
                    if (auto* of = keptOfThese(kept)) {
                        of->plotsOfPlantingsMark = marks->plantingPlots;
                        of->plotsOfPlantings = m_activePlantingPlots;
                    }
                });
        }
    }
    return *m_activePlantingPlots;
}

void RuleEngine::forgetRunViews() {
    m_reminders = ReminderIndex();
    m_suppressions.reset();
    m_ownerProperties.clear();
}

template <class F> void RuleEngine::guarded(const QString& name, RuleEngineReport& report, F&& step) {
    try {
        step();
    } catch (...) {
        // An error (or a template's name) may carry a web address, key and all.
        const QString error = redactSecrets(exceptionText(std::current_exception()));
        const QString step = redactSecrets(name);
        report.failures.emplace_back(step, error);
        CrashLog::instance().log(QStringLiteral("RuleEngine: ") + step + QStringLiteral(" skipped"), error);
        // What the failed step wrote may not be in the run's view: read it again.
        forgetRunViews();
    }
}

std::optional<PlantingWriteMarks> RuleEngine::plantingWritesMark() {
    if (!m_plantingWritesMark)
        try {
            m_plantingWritesMark = readPlantingWritesMark(m_db);
        } catch (const SqliteError&) {
            // Read afresh, as without the mark.
            m_plantingWritesMark = std::optional<PlantingWriteMarks>{};
        }
    return *m_plantingWritesMark;
}

std::optional<UserProfileData> RuleEngine::_startRun() {
    auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
    if (!profile)
        return std::nullopt;
    m_units = profile->units;
    m_activePropertyId = ActivePropertyRepository(m_db).resolve();
    m_texts = &lookupAppLocalizations(
        AppLanguage::resolve(profile->localeCode, AppLanguage::devicePreferredLanguages()));
    forgetRunViews();
    m_catalogue.reset();
    m_irrigationAdvisor.reset();
    m_seasonWindow.reset();
    m_activeProperty.reset();
    m_stationWeek.reset();
    m_propertyPlots.reset();
    m_propertyIrrigationZones.reset();
    m_activePlantings.reset();
    m_feedingPlots.reset();
    m_coverage.reset();
    m_enabledSetups.reset();
    m_lastRefills.reset();
    m_activePlantingPlots.reset();
    m_plantingWritesMark.reset();
    return profile;
}

const AppLocalizations& RuleEngine::texts() const {
    return m_texts ? *m_texts : lookupAppLocalizations(AppLanguage::fallback);
}

RuleEngineReport RuleEngine::evaluate() {
    const std::lock_guard<std::mutex> oneAtATime(ruleEngineEvaluationLock());
    RuleEngineReport report;
    const auto profile = _startRun();
    if (!profile)
        return report;
    const bool hasHives = _activePropertyHasHives();
    const bool hasBirds = _activePropertyHasBirds();
    const QString defaultTime = profile->notificationDefaultTime;

    for (const RuleTemplate& rule :
         m_db.ruleTemplates().select(QStringLiteral("\"is_enabled\" = 1"), {}, QStringLiteral("rowid")))
        guarded(QStringLiteral("template \"%1\"").arg(rule.name), report,
                [&] { evaluateTemplate(rule, defaultTime, hasHives, hasBirds, *profile, report); });

    bool wateringDone = false;
    for (const Builtin& builtin : builtins()) {
        const QString name = QString::fromLatin1(builtin.name);
        if (!builtin.run) {
            report.notBuilt << name;
            continue;
        }
        if (builtin.watering) {
            // All of them at the first one's place in the order.
            if (!std::exchange(wateringDone, true))
                evaluateWateringAndFeeding(*profile, defaultTime, report, false);
            continue;
        }
        guarded(name, report, [&] {
            if (builtin.batched)
                writeTogether([&] { (this->*builtin.run)(*profile, defaultTime, report); });
            else
                (this->*builtin.run)(*profile, defaultTime, report);
        });
    }
    return report;
}

void RuleEngine::evaluateWateringAndFeeding(const UserProfileData& profile, const QString& defaultTime,
                                            RuleEngineReport& report, bool irrigationOnly) {
    const QString tweaksName = QStringLiteral("irrigation tweaks");
    const QString rainfedName = QStringLiteral("rain-fed deficit");
    std::shared_ptr<const TweakPlan> tweaks;
    std::shared_ptr<const RainfedPlan> rainfed;
    guarded(tweaksName, report, [&] { tweaks = planIrrigationTweaks(profile, defaultTime); });
    guarded(rainfedName, report, [&] { rainfed = planRainfedDeficit(profile, defaultTime); });
    if (!irrigationOnly)
        // The feeding evaluators read it; a failure here is theirs to report.
        try {
            _resolveSeasonWindow(profile);
        } catch (...) {
        }

    guarded(QStringLiteral("watering and feeding reminders"), report, [&] {
        writeTogether([&] {
            if (tweaks)
                guarded(tweaksName, report, [&] { writeIrrigationTweaks(*tweaks, report); });
            if (rainfed)
                guarded(rainfedName, report, [&] { writeRainfedDeficit(*rainfed, report); });
            if (irrigationOnly)
                return;
            for (const Builtin& builtin : builtins())
                if (builtin.watering && builtin.run != &RuleEngine::_evalIrrigationTweaks &&
                    builtin.run != &RuleEngine::_evalRainfedDeficit)
                    guarded(QString::fromLatin1(builtin.name), report,
                            [&] { (this->*builtin.run)(profile, defaultTime, report); });
        });
    });
}

RuleEngineReport RuleEngine::reconcileIrrigationOnly(bool force) {
    RuleEngineReport report;
    // The dashboard asks again soon enough: a pass that would wait for a full run is dropped.
    std::unique_lock<std::mutex> oneAtATime(ruleEngineEvaluationLock(), std::try_to_lock);
    if (!oneAtATime.owns_lock()) {
        report.skipped = RunSkip::busy;
        return report;
    }
    CacheStore cache(m_db);
    const qint64 now = Clock::nowSeconds();
    if (!force)
        if (const auto stamp = cache.read(kIrrigationPassStampKey);
            stamp && stamp->value.is_number_integer()) {
            const qint64 last = stamp->value.get<qint64>();
            // A stamp ahead of now (the clock was set back) does not hold the pass off.
            if (last <= now && now - last < kIrrigationPassSeconds) {
                report.skipped = RunSkip::notDue;
                return report;
            }
        }
    const auto profile = _startRun();
    if (!profile)
        return report;
    cache.write(kIrrigationPassStampKey, now);
    evaluateWateringAndFeeding(*profile, profile->notificationDefaultTime, report, true);
    return report;
}

namespace {
// The template's filter: "has_bees" or "has_chickens" given as true restrict it to places that
// keep them; any other member or value is ignored.
bool filterAllows(const std::optional<QString>& filterJson, bool keepsBees, bool keepsChickens) {
    if (!filterJson)
        return true;
    const auto filter = rule_json::object(*filterJson, "applies_to_filter_json");
    const auto isTrue = [&](const char* member) {
        const auto it = filter.find(member);
        return it != filter.end() && it->is_boolean() && it->get<bool>();
    };
    if (isTrue("has_bees") && !keepsBees)
        return false;
    if (isTrue("has_chickens") && !keepsChickens)
        return false;
    return true;
}
} // namespace

void RuleEngine::evaluateTemplate(const RuleTemplate& rule, const QString& defaultTime, bool hasHives,
                                  bool hasBirds, const UserProfileData& profile, RuleEngineReport& report) {
    if (!filterAllows(rule.appliesToFilterJson, profile.hasBees && hasHives, profile.hasChickens && hasBirds))
        return;
    switch (rule.kind) {
    case RuleKind::weatherCondition:
        _evalWeatherRule(rule, defaultTime, report);
        return;
    case RuleKind::interval:
    case RuleKind::inspectionDue:
    case RuleKind::productionDue:
        _evalIntervalRule(rule, defaultTime, profile.latitude, report);
        return;
    case RuleKind::lifecycle: // lifecycle rules live in lifecycle_rules and run as a built-in
        return;
    }
}

bool RuleEngine::_activePropertyHasHives() {
    const auto owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("property_id"), m_activePropertyId);
    SqlValues binds{enumName(HiveStatus::active)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    return m_db
        .selectFirst(QStringLiteral("SELECT 1 FROM hives WHERE status = ? AND ") + owned.sql +
                         QStringLiteral(" LIMIT 1"),
                     binds)
        .has_value();
}

bool RuleEngine::_activePropertyHasBirds() {
    // Flocks of any status count; the bird's own status decides.
    const auto owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("f.property_id"), m_activePropertyId);
    SqlValues binds{enumName(BirdStatus::active)};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    return m_db
        .selectFirst(QStringLiteral("SELECT 1 FROM birds b JOIN flocks f ON f.id = b.flock_id "
                                    "WHERE b.status = ? AND ") +
                         owned.sql + QStringLiteral(" LIMIT 1"),
                     binds)
        .has_value();
}

std::vector<Planting> activePropertyPlantings(GardenDatabase& db,
                                              const std::vector<PlantingStatus>& statuses) {
    const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""),
                                                               ActivePropertyRepository(db).resolve());
    QStringList marks;
    SqlValues binds;
    for (PlantingStatus s : statuses) {
        marks << QStringLiteral("?");
        binds.push_back(enumName(s));
    }
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    return readablePlantings(
        db, QStringLiteral("\"status\" IN (%1) AND ").arg(marks.join(QStringLiteral(", "))) + owned.sql,
        binds, QStringLiteral("RuleEngine"));
}

std::optional<Property> activePropertyRow(GardenDatabase& db) {
    const auto id = ActivePropertyRepository(db).resolve();
    if (!id)
        return std::nullopt;
    return db.properties().findById(*id);
}

} // namespace vd
