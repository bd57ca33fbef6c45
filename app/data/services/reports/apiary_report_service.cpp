#include "data/services/reports/apiary_report_service.h"

#include "data/services/apiary/public/mite_threshold.h"

#include "data/api/on_worker.h"
#include "data/db/copied_rows.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/db/raw_field.h"
#include "data/db/raw_rows.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/interned_texts.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/readable_rows.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/apiary_rule_reads.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/canonical_honey_unit_for_harvests.h"
#include "data/services/apiary/public/apiary_yard_rollup_service.h"
#include "data/services/apiary/varroa_treatments.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <map>
#include <set>

namespace vd {

namespace {

const QString kReportReader = QStringLiteral("apiary report");

// The active hives by name, of the columns the report reads: their names, yards and rules (their
// status, start (in UTC), exposure and equipment), as stored. No other hive is judged, counted or
// named.
CopiedRows reportActiveHiveRows(GardenDatabase& db) {
    // Room made once: grown as it is filled, every hive copied so far would be moved at each
    // doubling. The highest row number bounds the hives without counting them; a file with a far
    // higher one (rows deleted below it) grows the list past the cap instead of holding room for
    // them all.
    std::size_t rows = 0;
    forEachRawRow(db, QStringLiteral("SELECT max(\"rowid\") FROM \"hives\""), {}, [&](const RawRow& r) {
        if (const auto highest = r.integerOrNull(0, "max(rowid)"))
            rows = static_cast<std::size_t>(std::clamp<std::int64_t>(*highest, 0, 1 << 14));
    });
    return CopiedRows::of(
        db,
        QStringLiteral(
            "SELECT \"id\", \"name\", \"status\", \"established_date\", \"wind_exposure\", "
            "\"equipment_json\", \"yard\", \"apiary_id\" FROM \"hives\" WHERE \"status\" = ? ORDER BY "
            "\"name\" ASC"),
        {enumName(HiveStatus::active)}, 8, rows);
}

// The hives of reportActiveHiveRows, every other field empty; a row whose read columns cannot be
// read is logged and left out, as the row layer does. Made off the data thread, which reads on.
std::vector<Hive> reportActiveHives(const CopiedRows& rows) {
    std::vector<Hive> out;
    out.reserve(rows.size());
    StoredEnums<HiveStatus> statuses;
    StoredEnums<WindExposure> winds;
    // A few yards' names and ids, and mostly the same equipment, come back hive after hive.
    InternedTexts shared;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto sharedText = [&](int column, const char* name) {
            if (const CopiedRows::Value& stored = rows.at(i, column); stored.type() == RawValue::text)
                return std::optional<QString>(shared(stored.asText()));
            return storedText<true>(rows.at(i, column), name);
        };
        try {
            Hive h;
            h.id = storedText<false>(rows.at(i, 0), "id");
            h.name = storedText<false>(rows.at(i, 1), "name");
            const std::optional<HiveStatus> status = statuses.of(rows.at(i, 2), "status");
            if (!status)
                throwUnreadable("status", QStringLiteral("NULL in a NOT NULL column"));
            h.status = *status;
            // The instant: the yards compare it with a winter's start alone.
            const CopiedRows::Value& established = rows.at(i, 3);
            const std::int64_t seconds = established.type() == RawValue::integer
                                             ? established.asInteger()
                                             : Int::fromSql(established.value(), "established_date");
            h.establishedDate = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
            h.windExposure = winds.of(rows.at(i, 4), "wind_exposure");
            h.equipmentJson = sharedText(5, "equipment_json");
            h.yard = sharedText(6, "yard");
            h.apiaryId = sharedText(7, "apiary_id");
            out.push_back(std::move(h));
        } catch (const InvalidDataException& e) {
            const CopiedRows::Value& id = rows.at(i, 0);
            logUnreadableRow(kReportReader, QStringLiteral("hive"),
                             id.type() == RawValue::integer
                                 ? QString::number(id.asInteger())
                                 : QString::fromUtf8(id.asText().data(), qsizetype(id.asText().size())),
                             e);
        }
    }
    return out;
}

// The yards' names by id, read straight off the statement; a row whose id or name cannot be read
// is logged and left out, as the row layer does.
QHash<QString, QString> reportYardNames(GardenDatabase& db) {
    QHash<QString, QString> out;
    forEachRawRow(db, QStringLiteral("SELECT \"id\", \"name\" FROM \"apiaries\""), {}, [&](const RawRow& r) {
        try {
            QString id = rawText<false>(r, 0, "id");
            out.insert(std::move(id), rawText<false>(r, 1, "name"));
        } catch (const InvalidDataException& e) {
            const std::string_view id = r.text(0);
            logUnreadableRow(kReportReader, QStringLiteral("apiary"),
                             QString::fromUtf8(id.data(), qsizetype(id.size())), e);
        }
    });
    return out;
}

HoneyTotalSummary honeyTotal(const std::vector<const HoneyHarvest*>& harvests, Units units) {
    std::vector<HoneyHarvestAmount> amounts;
    amounts.reserve(harvests.size());
    for (const HoneyHarvest* h : harvests)
        amounts.push_back({h->weight, h->moisturePct, h->unit});
    return summarizeHoneyHarvests(amounts, units);
}

} // namespace

ApiaryReportService::ApiaryReportService(GardenDatabase& db, const ApiaryClimateService& climate,
                                         DroughtSeries drought)
    : m_db(db)
    , m_climate(climate)
    , m_drought(std::move(drought)) {}

ResolvedHiveLocation ApiaryReportService::apiaryPlace(GardenDatabase& db, const QDateTime& now) {
    // The first active hive by name: its id and property alone, not every column of every hive
    // sorted.
    std::optional<std::pair<QString, std::optional<QString>>> first;
    forEachRawRow(
        db,
        QStringLiteral("SELECT \"id\", \"property_id\" FROM \"hives\" WHERE \"status\" = ? ORDER BY "
                       "\"name\" ASC LIMIT 1"),
        {enumName(HiveStatus::active)}, [&](const RawRow& r) {
            try {
                first.emplace(rawText<false>(r, 0, "id"), rawText<true>(r, 1, "property_id"));
            } catch (const InvalidDataException& e) {
                const std::string_view id = r.text(0);
                logUnreadableRow(kReportReader, QStringLiteral("hive"),
                                 QString::fromUtf8(id.data(), qsizetype(id.size())), e);
            }
        });
    if (first)
        return HiveQueries(db).resolveLocation(first->first, now, first->second);
    ResolvedHiveLocation home{.label = QStringLiteral("home")};
    if (const auto profile = UserProfileRepository(db).loadActiveLocationProfileReadOnly()) {
        home.latitude = profile->latitude;
        home.longitude = profile->longitude;
    }
    home.noCoordinates = !home.latitude || !home.longitude;
    return home;
}

bool ApiaryReportService::harvestsBelow(GardenDatabase& db, int count) {
    bool below = true;
    forEachRawRow(db, QString::fromLatin1(ApiaryRuleReads::kHarvestsSizeSql), {}, [&](const RawRow& row) {
        if (const auto highest = row.integerOrNull(0, "max(rowid)"))
            below = *highest < count;
    });
    return below;
}

std::optional<ResolvedHiveLocation>
ApiaryReportService::placeUnlessHarvestsBelow(GardenDatabase& db, const QDateTime& now, int count) {
    return DataThread::touch([&]() -> std::optional<ResolvedHiveLocation> {
        if (harvestsBelow(db, count))
            return std::nullopt;
        return apiaryPlace(db, now);
    });
}

QString ApiaryReportService::yardLabel(const Hive& hive, const QHash<QString, QString>& yardNames) {
    if (hive.apiaryId)
        if (const QString name = yardNames.value(*hive.apiaryId).trimmed(); !name.isEmpty())
            return name;
    if (hive.yard)
        if (const QString own = hive.yard->trimmed(); !own.isEmpty())
            return own;
    return QStringLiteral("Home");
}

QSet<QString> ApiaryReportService::hivesOverMite(const std::vector<Hive>& active,
                                                 const std::vector<InspectionCounts>& inspections,
                                                 const std::vector<HiveEvent>& events, int threshold) {
    return hivesOverMite(active, HiveMiteEvidence(inspections, events, {}, {}), threshold);
}

QSet<QString> ApiaryReportService::hivesOverMite(const std::vector<Hive>& active,
                                                 const HiveMiteEvidence& evidence, int threshold) {
    QSet<QString> over;
    for (const Hive& h : active)
        if (evidence.latestOver(h.id, threshold, std::nullopt))
            over.insert(h.id);
    return over;
}

namespace {

// The year's first moment on the property's calendar, two days early as the rules' reads are.
QDateTime yearReadFrom(int year) {
    return propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).addDays(-2);
}

} // namespace

ApiaryReportData ApiaryReportService::build(const ApiaryReportWeather& weather, const QDateTime& now) {
    ApiaryReportData out;
    out.foraging = weather.foraging;
    out.moisture = weather.moisture;
    const auto profile = UserProfileRepository(m_db).loadProfile();
    out.units = profile ? profile->units : Units::imperial;
    const int year = asPropertyTime(now).date().year();

    // The largest tables are read for what the rules use only.
    std::vector<HoneyHarvest> harvests = ApiaryRuleReads::harvests(m_db);
    if (weather.latitude && weather.longitude)
        out.droughtWeeks =
            m_drought(QDate(year, 1, 1), asPropertyTime(now).date(), *weather.latitude, *weather.longitude);
    // The report counts swarms only: the queens that ended by swarming.
    std::vector<Queen> queens = ApiaryRuleReads::swarmedQueens(m_db);

    std::map<int, int> yearlyFlyable;
    if (weather.latitude && weather.longitude)
        for (const auto& [y, days] : m_climate.yearlyFlyableDays(*weather.latitude, *weather.longitude))
            yearlyFlyable[y] = days;
    out.yearRows =
        ApiaryYoyService::buildRows(year, weather.foraging ? weather.foraging->seasonDays : std::nullopt,
                                    harvests, queens, out.units, yearlyFlyable);

    std::vector<const HoneyHarvest*> all, thisYear;
    std::set<int> years;
    for (const HoneyHarvest& h : harvests) {
        const int y = asPropertyTime(h.harvestedAt).date().year();
        years.insert(y);
        all.push_back(&h);
        if (y == year)
            thisYear.push_back(&h);
    }
    const HoneyTotalSummary lifetime = honeyTotal(all, out.units);
    const HoneyTotalSummary current = honeyTotal(thisYear, out.units);
    out.honeyLifetime = lifetime.total;
    out.unitLabel = lifetime.unitLabel;
    out.honeyThisYear = current.total;
    out.thisYearUnitLabel = current.unitLabel;
    out.harvestYears = static_cast<std::int64_t>(years.size());
    if (out.harvestYears > 0)
        out.averagePerYear = out.honeyLifetime / double(out.harvestYears);

    const HoneyUnit yardUnit = canonicalHoneyUnitForHarvests(harvests, out.units);
    FirstPageRows rows{.harvests = std::move(harvests),
                       .queens = std::move(queens),
                       .yardUnit = yardUnit,
                       .miteThreshold = profile ? static_cast<int>(profile->hiveVarroaAlertThreshold)
                                                : MiteThreshold::kDefaultAlert,
                       .readTerms = {},
                       .readRows = {}};
    addFirstPage(out, weather, now, rows, true);
    return out;
}

ApiaryReportData ApiaryReportService::firstPage(const ApiaryReportWeather& weather, const QDateTime& now) {
    ApiaryReportData out;
    out.complete = false;
    std::optional<UserProfileData> profile;
    FirstPageRows rows;
    rows.readTerms = [&](FirstPageRows& terms) {
        profile = UserProfileRepository(m_db).loadProfile();
        terms.miteThreshold =
            profile ? static_cast<int>(profile->hiveVarroaAlertThreshold) : MiteThreshold::kDefaultAlert;
    };
    rows.readRows = [&](FirstPageRows& read) {
        // The rules take no harvest from before their seasons, and the yards this year's alone.
        const QDateTime from =
            std::min(rulesReadFrom(weather, now), yearReadFrom(asPropertyTime(now).date().year()));
        read.harvests = ApiaryRuleReads::harvestsFrom(m_db, from);
        read.queens = ApiaryRuleReads::swarmedQueensFrom(m_db, from);
        read.yardUnit = canonicalHoneyUnitFor(ApiaryRuleReads::harvestsAllByVolume(m_db),
                                              profile ? profile->units : Units::imperial);
    };
    // The first page never waits on the climate server (slow, or unreachable offline): the whole
    // answer, which follows it, asks.
    addFirstPage(out, weather, now, rows, false);
    out.units = profile ? profile->units : Units::imperial;
    return out;
}

QDateTime ApiaryReportService::rulesReadFrom(const ApiaryReportWeather& weather, const QDateTime& now) {
    return readinessFrom(now, weather.latitude, dearthStartOf(now));
}

std::optional<QDateTime> ApiaryReportService::dearthStartOf(const QDateTime& now) {
    if (const auto window = SeasonWindowRepository(m_db).forProperty();
        window && SummerDearthReadiness::isWithinSummerDearth(*window, now))
        return SummerDearthReadiness::dearthStart(*window, now);
    return std::nullopt;
}

QDateTime ApiaryReportService::readinessFrom(const QDateTime& now, std::optional<double> latitude,
                                             const std::optional<QDateTime>& dearthStart) {
    // The readiness rules look back to the winter's count window or the dearth's start, the mite
    // rules to each hive's latest count: older inspections are not read. Two days early, so no
    // zone or clock change leaves out a row the rules would take.
    QDateTime since = ApiarySeason::countWindowStart(now, latitude);
    if (dearthStart && *dearthStart < since)
        since = *dearthStart;
    return since.addDays(-2);
}

void ApiaryReportService::addFirstPage(ApiaryReportData& out, const ApiaryReportWeather& weather,
                                       const QDateTime& now, FirstPageRows& rows, bool askClimate) {
    const std::optional<double> latitude = weather.latitude;
    const bool located = weather.latitude && weather.longitude;
    // The reads are queued on the data thread at once, in the order they are needed, and this
    // thread works on each answer while the next is read; the place's normals, which may be
    // fetched, are asked for here.
    std::vector<Hive> active;
    QHash<QString, QString> yardNames;
    std::optional<QDateTime> dearthStart;
    QDateTime inspectedSince;
    std::vector<InspectionCounts> inspections;
    std::vector<HiveEvent> events;
    bool loaded = false;
    const auto loadRecords = [&] {
        if (loaded)
            return;
        loaded = true;
        // No rule takes a feeding from before the inspections read, nor a loss outside the span
        // the yard comparison counts (of the application clock, as that comparison takes it).
        const CompletedWinter lost = ApiaryYardRollupService::lossWindow(Clock::now(), latitude);
        ApiaryRuleReads::ReadinessRecords records =
            ApiaryRuleReads::readinessRecords(m_db, inspectedSince, lost.start, lost.end);
        inspections = std::move(records.inspections);
        events = std::move(records.events);
    };
    std::vector<Treatment> treatments;
    QSet<QString> varroaTypes;
    QFuture<void> termsRead =
        rows.readTerms ? DataThread::touchQueued([&] { rows.readTerms(rows); }) : QtFuture::makeReadyFuture();
    // What the winter and the dearth sections read, unless the place has no winter after all
    // (its normals tell): then it is read for nothing.
    const bool wintry = WinterReadiness::inSeason(now, latitude);
    // The kept normals come with the hives: asked for later, they would wait behind the reads.
    std::optional<ClimateNormals> keptNormals;
    // The hives are copied as stored and made into hives here while their records are read.
    CopiedRows hiveRows;
    bool anyHive = false;
    QFuture<void> hivesRead = DataThread::touchQueued([&] {
        hiveRows = reportActiveHiveRows(m_db);
        anyHive = !hiveRows.empty();
        yardNames = reportYardNames(m_db);
        if (!askClimate && located && wintry && anyHive)
            keptNormals = m_climate.keptNormals(*weather.latitude, *weather.longitude);
    });
    QFuture<void> recordsRead = DataThread::touchQueued([&] {
        if (anyHive)
            dearthStart = dearthStartOf(now);
        inspectedSince = readinessFrom(now, latitude, dearthStart);
        if (anyHive && (wintry || dearthStart)) {
            loadRecords();
            // Which treatments count follows the manual ones among the records' events.
            varroaTypes = VarroaTreatments::typeIds(m_db);
            treatments = ApiaryRuleReads::miteTreatments(m_db, varroaTypes, events);
        }
    });
    QFuture<void> rowsRead =
        rows.readRows ? DataThread::touchQueued([&] { rows.readRows(rows); }) : QtFuture::makeReadyFuture();
    // They read and write the locals below: none may outlive them, whatever is thrown here.
    const QueuedTouches wait{termsRead, hivesRead, recordsRead, rowsRead};
    termsRead.waitForFinished();
    hivesRead.waitForFinished();
    active = reportActiveHives(hiveRows);
    hiveRows = {};
    QHash<QString, QString> yardOfHive;
    yardOfHive.reserve(static_cast<qsizetype>(active.size()));
    QSet<QString> labels;
    // The hives of a yard share its id and own yard text: each pair is labelled once.
    using YardKey = std::pair<std::pair<bool, QString>, QString>;
    QHash<YardKey, QString> labelOf;
    for (const Hive& h : active) {
        const YardKey key{{h.apiaryId.has_value(), h.apiaryId.value_or(QString())},
                          h.yard.value_or(QString())};
        auto label = labelOf.constFind(key);
        if (label == labelOf.constEnd()) {
            label = labelOf.insert(key, yardLabel(h, yardNames));
            labels.insert(*label);
        }
        yardOfHive.insert(h.id, *label);
    }
    const bool severalYards = labels.size() >= 2;

    bool winter = !active.empty() && wintry;
    WinterSeverity severity = WinterSeverity::average;
    if (winter && located)
        if (const auto normals =
                askClimate ? m_climate.normals(*weather.latitude, *weather.longitude) : keptNormals) {
            if (WinterReadiness::hasOverwinteringSeason(normals->flyable, latitude))
                severity = WinterReadiness::severityFromFlyable(normals->flyable, latitude);
            else
                winter = false; // no real winter here, so no winter section
        }

    recordsRead.waitForFinished();
    // The yards alone read the records too.
    if (severalYards && !loaded)
        DataThread::touch(loadRecords);
    // The rules take their rows by value: they are lent the report's and give them back, rather
    // than copy tens of thousands of rows (and the active hives).
    // The harvests apart: they may still be read when the rest is lent.
    const auto lendRecords = [&](auto& in) {
        in.hives = std::move(active);
        in.events = std::move(events);
        in.inspections = std::move(inspections);
        in.treatments = std::move(treatments);
        in.varroaTreatmentTypeIds = varroaTypes;
    };
    const auto takeBack = [&](auto& in) {
        active = std::move(in.hives);
        events = std::move(in.events);
        rows.harvests = std::move(in.harvests);
        inspections = std::move(in.inspections);
        treatments = std::move(in.treatments);
    };

    // The winter section and the yards share one gathering of the mite evidence.
    std::optional<HiveMiteEvidence> winterMites;
    std::optional<QSet<QString>> overMite;
    // The yards made of the hives and their events while the harvests are still read, once the
    // hives over the mite threshold are known.
    std::optional<ApiaryYardGathering> yardHives;
    std::exception_ptr yardHivesFailed;
    QFuture<void> yardHivesMade = QtFuture::makeReadyFuture();
    const auto gatherYards = [&](const auto& in) {
        yardHivesMade = QtConcurrent::run(workerPool(), [&] {
            try {
                yardHives.emplace(in.events, yardOfHive, in.hives, *overMite, latitude);
            } catch (...) {
                yardHivesFailed = std::current_exception();
            }
        });
    };
    const auto yardsOf = [&](const std::vector<HiveEvent>& yardEvents,
                             const std::vector<HoneyHarvest>& yardHarvests, const std::vector<Hive>& hives) {
        yardHivesMade.waitForFinished();
        if (yardHivesFailed)
            std::rethrow_exception(yardHivesFailed);
        out.yardRows =
            yardHives ? yardHives->rows(yardHarvests, rows.queens, rows.yardUnit)
                      : ApiaryYardRollupService::buildRows(yardEvents, yardHarvests, yardOfHive, hives,
                                                           *overMite, rows.queens, rows.yardUnit, latitude);
    };
    bool yardsBuilt = false;
    // The readiness rules and the yards read the same rows and change none of them: the rules run
    // on this thread, where what they gathered was made, while the yards are built on another.
    const auto alongsideYards = [&](const auto& in, auto rules) {
        if (!overMite || yardsBuilt)
            return rules(in);
        std::exception_ptr failed;
        QFuture<void> running = QtConcurrent::run(workerPool(), [&] {
            try {
                yardsOf(in.events, in.harvests, in.hives);
            } catch (...) {
                failed = std::current_exception();
            }
        });
        decltype(rules(in)) built;
        try {
            built = rules(in);
        } catch (...) {
            running.waitForFinished(); // it reads `in`
            throw;
        }
        running.waitForFinished();
        if (failed)
            std::rethrow_exception(failed);
        yardsBuilt = true;
        return built;
    };
    // What the winter and the dearth sections take was read behind the hives, before this point.
    if (winter) {
        // Each judged hive shows its own name.
        WinterReadinessInputs in{
            .latitude = latitude, .miteThreshold = rows.miteThreshold, .now = now, .severity = severity};
        // Each hive's counts and feedings are gathered while the harvests may still be read.
        lendRecords(in);
        if (severalYards) {
            winterMites.emplace(in.inspections, in.events, in.treatments, varroaTypes, latitude);
            overMite = hivesOverMite(in.hives, *winterMites, rows.miteThreshold);
            in.mites = &*winterMites;
            gatherYards(in);
        }
        // It reads `in`, whatever is thrown here.
        const QueuedTouches yardsWait{yardHivesMade};
        WinterReadinessGathering gathered(in);
        rowsRead.waitForFinished();
        in.harvests = std::move(rows.harvests);
        out.winterRows = alongsideYards(
            in, [&gathered](const WinterReadinessInputs& rules) { return gathered.rows(rules); });
        takeBack(in);
    }

    if (dearthStart) {
        if (severalYards && !overMite)
            overMite = hivesOverMite(active, inspections, events, rows.miteThreshold);
        DearthReadinessInputs in{.dearthStart = *dearthStart, .miteThreshold = rows.miteThreshold};
        rowsRead.waitForFinished();
        lendRecords(in);
        in.harvests = std::move(rows.harvests);
        out.dearthRows = alongsideYards(
            in, [](const DearthReadinessInputs& rules) { return SummerDearthReadiness::buildRows(rules); });
        takeBack(in);
    }

    if (severalYards && !yardsBuilt) {
        if (!overMite)
            overMite = hivesOverMite(active, inspections, events, rows.miteThreshold);
        rowsRead.waitForFinished();
        yardsOf(events, rows.harvests, active);
    }
    // Six rows or fewer are always listed hive by hive.
    if (out.winterRows.size() > 6)
        out.winterYards = WinterReadiness::rollUpByYard(out.winterRows, yardOfHive);
    if (out.dearthRows.size() > 6)
        out.dearthYards = SummerDearthReadiness::rollUpByYard(out.dearthRows, yardOfHive);
    // Tens of thousands of rows are freed on a worker: freeing them here would hold up the page.
    struct Read {
        std::vector<Hive> active;
        std::vector<HiveEvent> events;
        std::vector<HoneyHarvest> harvests;
        std::vector<InspectionCounts> inspections;
        std::vector<Treatment> treatments;
        std::optional<HiveMiteEvidence> mites;
        QHash<QString, QString> yardOfHive;
    };
    auto read = std::make_shared<Read>(Read{std::move(active), std::move(events), std::move(rows.harvests),
                                            std::move(inspections), std::move(treatments),
                                            std::move(winterMites), std::move(yardOfHive)});
    workerPool()->start([read = std::move(read)]() mutable { read.reset(); });
}

} // namespace vd
