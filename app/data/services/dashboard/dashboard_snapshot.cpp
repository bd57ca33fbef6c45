#include "data/services/dashboard/dashboard_snapshot.h"

#include "data/db/garden_database.h"
#include "data/enums/column_converters.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/bird_status_tally.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/egg_log_tally.h"
#include "data/repositories/forecast_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/open_reminder_tally.h"
#include "data/repositories/planting_tally.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/apiary/hive_mite_reads.h"
#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/irrigation/trailing_gauge_rain.h"
#include "data/services/weather/forecast_rain.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

// The figures are aggregated in SQL where the rows themselves are not shown (counts, sums,
// the newest mite reading per hive), so a large garden costs a handful of small result sets.
namespace vd {

namespace {

constexpr std::int64_t kDay = 24 * 3600;

std::int64_t secs(const QDateTime& t) {
    return t.toSecsSinceEpoch();
}

// The property condition of one column (parenthesised, with its binds); none for every property.
SqlFilter propFilter(const QString& column, const SnapshotScope& scope) {
    if (scope.allProperties)
        return {QStringLiteral("1"), {}};
    return ActivePropertyRepository::ownedOrLegacy(column, scope.propertyId);
}

// "<column> IN (SELECT id FROM <table> WHERE <scope>[ AND <extra>])".
SqlFilter ownedBy(const QString& column, const QString& table, const SnapshotScope& scope,
                  const QString& extra = {}) {
    const auto f = propFilter(QStringLiteral("\"property_id\""), scope);
    QString sql =
        column + QStringLiteral(" IN (SELECT \"id\" FROM \"") + table + QStringLiteral("\" WHERE ") + f.sql;
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return {sql + u')', f.binds};
}

SqlValues concat(SqlValues a, const SqlValues& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::optional<std::int64_t> optionalInt(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    return std::nullopt;
}

std::optional<double> optionalReal(const SqlValue& v) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return std::nullopt;
}

struct DayBoundaries {
    QDateTime now, today, tomorrow, weekStart, monthStart, yearStart, nextYearStart;
};

DayBoundaries dayBoundaries(WeekStart weekStart) {
    DayBoundaries b;
    b.now = Clock::now().toLocalTime();
    const QDate date = b.now.date();
    b.today = QDateTime(date, QTime(0, 0));
    b.tomorrow = QDateTime(date.addDays(1), QTime(0, 0));
    // Calendar days, not multiples of 24 hours: a clock change inside the week moves no boundary.
    b.weekStart = QDateTime(date.addDays(-daysFromWeekStart(weekStart, date)), QTime(0, 0));
    b.monthStart = QDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0));
    b.yearStart = QDateTime(QDate(date.year(), 1, 1), QTime(0, 0));
    b.nextYearStart = QDateTime(QDate(date.year() + 1, 1, 1), QTime(0, 0));
    return b;
}

void countPlantings(GardenDatabase& db, const SnapshotScope& scope, DashboardSnapshot& out) {
    const auto f = propFilter(QStringLiteral("p.\"property_id\""), scope);
    // Counted by variety first, from the connection's tally of the plantings: their rows stay
    // unread and the catalogue is looked up once per variety, not once per planting.
    const auto rows = db.transaction([&] {
        PlantingTally::ensure(db);
        return db.select(
            QStringLiteral(
                "SELECT g.\"status\" AS status, v.\"id\" IS NOT NULL AS has_variety, c.\"id\" IS NOT "
                "NULL AS has_crop, c.\"plant_use\" AS plant_use, g.rating AS rating, SUM(g.n) AS n "
                "FROM (SELECT p.\"variety_id\", p.\"status\", p.\"performance_rating\" AS rating, "
                "SUM(p.n) AS n FROM ") +
                QString::fromLatin1(PlantingTally::kTable) + QStringLiteral(" p WHERE p.n > 0 AND ") + f.sql +
                QStringLiteral(
                    " GROUP BY 1, 2, 3) g LEFT JOIN \"varieties\" v ON v.\"id\" = g.\"variety_id\" "
                    "LEFT JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" GROUP BY 1, 2, 3, 4, 5"),
            f.binds);
    });
    for (const auto& r : rows) {
        const int n = static_cast<int>(r.integer(QStringLiteral("n")));
        const auto status = enumFromName<PlantingStatus>(r.text(QStringLiteral("status")));
        if (!status)
            continue;
        out.plantStatusCounts[*status] += n;
        if (!r.integer(QStringLiteral("has_variety")) || *status == PlantingStatus::archived)
            continue;
        if (r.integer(QStringLiteral("has_crop")))
            out.plantUseCounts[PlantUseConverter::fromSql(r.text(QStringLiteral("plant_use")))] += n;
        if (*status == PlantingStatus::planned)
            continue;
        const auto rating = r.value(QStringLiteral("rating"));
        out.plantPerformanceCounts[isNull(rating)
                                       ? std::nullopt
                                       : enumFromName<PerformanceRating>(r.text(QStringLiteral("rating")))] +=
            n;
    }
}

void countHives(GardenDatabase& db, const SnapshotScope& scope, DashboardSnapshot& out) {
    const auto f = propFilter(QStringLiteral("\"property_id\""), scope);
    for (const auto& r :
         db.select(QStringLiteral("SELECT \"status\" AS status, COUNT(*) AS n FROM \"hives\" WHERE ") +
                       f.sql + QStringLiteral(" GROUP BY 1"),
                   f.binds)) {
        out.hasHives = true;
        if (r.text(QStringLiteral("status")) == enumName(HiveStatus::active))
            out.activeHives += static_cast<int>(r.integer(QStringLiteral("n")));
    }
}

void sumHoney(GardenDatabase& db, const SnapshotScope& scope, const DayBoundaries& days,
              std::optional<Units> units, DashboardSnapshot& out) {
    const auto hives = ownedBy(QStringLiteral("\"hive_id\""), QStringLiteral("hives"), scope);
    const QString kept = QStringLiteral("(\"hive_id\" IS NULL OR ") + hives.sql + u')';
    std::vector<HoneyHarvestAmount> amounts;
    for (const auto& r : db.select(
             QStringLiteral("SELECT \"weight\", \"unit\", \"moisture_pct\" FROM \"honey_harvests\" WHERE ") +
                 kept + QStringLiteral(" AND \"harvested_at\" >= ? AND \"harvested_at\" < ?"),
             concat(hives.binds, {secs(days.yearStart), secs(days.nextYearStart)}))) {
        const auto unit = enumFromName<HoneyUnit>(r.text(QStringLiteral("unit")));
        if (!unit)
            continue;
        amounts.push_back(
            {r.real(QStringLiteral("weight")), optionalReal(r.value(QStringLiteral("moisture_pct"))), *unit});
    }
    const auto total = summarizeHoneyHarvests(amounts, units);
    out.honeyThisYear = total.total;
    out.honeyUnitLabel = total.unitLabel;
    out.honeyMixedUnits = total.mixed;
    // Newest first through the harvest-day index: the first few of the scope end the walk.
    out.recentHarvests = db.honeyHarvests().select(
        QStringLiteral(
            "rowid IN (SELECT rowid FROM \"honey_harvests\" INDEXED BY idx_honey_harvests_harvested_at "
            "WHERE ") +
            kept + QStringLiteral(" ORDER BY \"harvested_at\" DESC LIMIT 3)"),
        hives.binds, QStringLiteral("\"harvested_at\" DESC"), 3);
}

// The newest three rows of a table over the hives of the scope, walked newest first through the
// table's time index: the first of the scope's hives end the walk.
SqlFilter newestOfScope(const SnapshotScope& scope, const QString& table, const QString& timeColumn) {
    const auto f = propFilter(QStringLiteral("h.\"property_id\""), scope);
    return {
        QStringLiteral("rowid IN (SELECT x.rowid FROM \"%1\" x INDEXED BY idx_%1_%2 WHERE x.\"hive_id\" IN "
                       "(SELECT h.\"id\" FROM \"hives\" h WHERE %3) ORDER BY x.\"%2\" DESC LIMIT 3)")
            .arg(table, timeColumn, f.sql),
        f.binds};
}

void readApiaryRecords(GardenDatabase& db, const SnapshotScope& scope, const DayBoundaries& days,
                       int miteThreshold, DashboardSnapshot& out) {
    const auto inspections =
        newestOfScope(scope, QStringLiteral("hive_inspections"), QStringLiteral("inspected_at"));
    out.recentInspections = db.hiveInspections().select(inspections.sql, inspections.binds,
                                                        QStringLiteral("\"inspected_at\" DESC"), 3);
    if (!out.recentInspections.empty()) {
        const auto newest = out.recentInspections.front().inspectedAt.toSecsSinceEpoch();
        out.daysSinceInspection = static_cast<int>((secs(days.now) - newest) / kDay);
    }
    const auto events = newestOfScope(scope, QStringLiteral("hive_events"), QStringLiteral("occurred_at"));
    out.recentHiveEvents =
        db.hiveEvents().select(events.sql, events.binds, QStringLiteral("\"occurred_at\" DESC"), 3);

    // The newest mite reading of each active hive: an inspection's varroa count, replaced by a
    // counted-mites event only when that event is strictly newer.
    const auto latest =
        HiveMiteReads::newestOfActiveHives(db, propFilter(QStringLiteral("h.\"property_id\""), scope));
    for (const auto& [hive, reading] : latest)
        if (reading.count >= miteThreshold)
            ++out.highMiteHives;
}

void countBirdsAndLivestock(GardenDatabase& db, const SnapshotScope& scope, DashboardSnapshot& out) {
    const auto flocks = ownedBy(QStringLiteral("flock_id"), QStringLiteral("flocks"), scope);
    // From the connection's tally of the birds by flock and status: a row for each status of a
    // flock, however many birds it has.
    BirdStatusTally::ensure(db);
    for (const auto& r :
         db.select(QStringLiteral("SELECT status, SUM(n) AS n FROM ") +
                       QString::fromLatin1(BirdStatusTally::kTable) + QStringLiteral(" WHERE n > 0 AND ") +
                       flocks.sql + QStringLiteral(" GROUP BY flock_id, status"),
                   flocks.binds)) {
        out.hasBirds = true;
        if (r.text(QStringLiteral("status")) == enumName(BirdStatus::active))
            out.activeBirds += static_cast<int>(r.integer(QStringLiteral("n")));
    }
    const auto f = propFilter(QStringLiteral("\"property_id\""), scope);
    out.hasLivestock = db.selectFirst(QStringLiteral("SELECT 1 FROM \"livestock\" WHERE ") + f.sql +
                                          QStringLiteral(" LIMIT 1"),
                                      f.binds)
                           .has_value();
}

void sumEggs(GardenDatabase& db, const SnapshotScope& scope, WeekStart weekStart, DashboardSnapshot& out) {
    // "+": the flock index would walk every log a flock ever had; the date index reads the period only.
    const auto flocks = ownedBy(QStringLiteral("+\"flock_id\""), QStringLiteral("flocks"), scope);
    // Egg logs are days of the property's calendar: its midnights bound them, not the computer's.
    const QDate date = propertyNow().date();
    const auto dayStart = [](const QDate& d) { return secs(propertyDateTime(d, QTime(0, 0))); };
    std::array<std::int64_t, 8> stripBounds{};
    for (int j = 0; j < 8; ++j)
        stripBounds[j] = dayStart(date.addDays(j - 6));
    const std::int64_t today = dayStart(date),
                       week = dayStart(date.addDays(-daysFromWeekStart(weekStart, date))),
                       month = dayStart(QDate(date.year(), date.month(), 1)),
                       year = dayStart(QDate(date.year(), 1, 1));
    // The year's eggs from the connection's tally of the logs by flock and slot of days: years of
    // logs read a few rows a flock.
    out.eggsThisYear = static_cast<int>(EggLogTally(db).since(
        ownedBy(QStringLiteral("\"flock_id\""), QStringLiteral("flocks"), scope), year));
    // One total per logged day of the weeks and month shown (the date index gives them in order),
    // summed up here: far fewer rows than the logs, and no per-log test of every period.
    const std::int64_t earliest = std::min({week, month, stripBounds[0]});
    for (const auto& r :
         db.select(QStringLiteral("SELECT \"logged_for_date\" AS day, SUM(\"count\") AS n FROM "
                                  "\"egg_logs\" WHERE \"logged_for_date\" >= ? AND ") +
                       flocks.sql + QStringLiteral(" GROUP BY \"logged_for_date\""),
                   concat({earliest}, flocks.binds))) {
        const std::int64_t day = r.integer(QStringLiteral("day"));
        const int n = static_cast<int>(optionalInt(r.value(QStringLiteral("n"))).value_or(0));
        out.eggsToday += day >= today ? n : 0;
        out.eggsThisWeek += day >= week ? n : 0;
        out.eggsThisMonth += day >= month ? n : 0;
        for (int j = 0; j < 7; ++j)
            if (day >= stripBounds[j] && day < stripBounds[j + 1])
                out.eggsLast7Days[j] += n;
    }
}

void countTasks(GardenDatabase& db, const SnapshotScope& scope, const DayBoundaries& days,
                DashboardSnapshot& out) {
    // Counted as the Tasks list counts: from the connection's tally, not by walking the reminders.
    OpenReminderTally tally(db);
    const OpenReminderPlaces places =
        scope.allProperties ? OpenReminderPlaces::all() : OpenReminderPlaces::ownedOrLegacy(scope.propertyId);
    // Overdue as the Tasks list's header counts it (due before now), and today's are those still
    // ahead today: a task due at eight and not done by noon is counted once, as overdue.
    out.tasksOverdue = static_cast<int>(tally.overdue(places, days.now));
    out.tasksDueToday = static_cast<int>(tally.count(places, secs(days.now), secs(days.tomorrow)));
}

void readForecasts(GardenDatabase& db, const DayBoundaries& days, DashboardSnapshot& out) {
    auto forecasts = ForecastRepository(db).forActiveProperty();
    if (forecasts.empty())
        return;
    std::stable_sort(forecasts.begin(), forecasts.end(),
                     [](const Forecast& a, const Forecast& b) { return a.validForDate < b.validForDate; });
    for (const auto& f : forecasts)
        if (f.validForDate >= days.today && f.lowF) {
            out.forecastLowF = f.lowF;
            break;
        }
    std::vector<ForecastRain::Day> rain;
    for (const auto& f : forecasts)
        rain.push_back({f.validForDate, f.precipAmountIn});
    out.rainNext48hIn = ForecastRain::within(rain, 48);
}

RainCaption captionFor(std::optional<WeatherSource> source) {
    if (source == WeatherSource::ambientWeather)
        return RainCaption::lastRainfall;
    if (source == WeatherSource::weatherflow)
        return RainCaption::dailyRain;
    return RainCaption::past24h;
}

void readRecentRain(GardenDatabase& db, const DayBoundaries& days, const std::optional<WeatherSample>& latest,
                    DashboardSnapshot& out) {
    const QDateTime dayAgo = days.now.addSecs(-kDay);
    const QDateTime twoDaysAgo = days.now.addSecs(-2 * kDay);
    // Newest first; 48 hours reach every figure below.
    const auto samples = WeatherSampleRepository(db).forProperty(std::nullopt, twoDaysAgo);
    std::vector<const WeatherSample*> stationDay;
    std::vector<WeatherSample> stationTwoDays;
    for (const auto& s : samples) {
        if (s.source == WeatherSource::openMeteo)
            continue;
        if (s.sampledAt > twoDaysAgo)
            stationTwoDays.push_back(s);
        if (s.sampledAt > dayAgo)
            stationDay.push_back(&s);
    }
    if (!stationDay.empty()) {
        for (const auto* s : stationDay)
            if (s->precipPast24hIn) {
                out.rainRecentIn = s->precipPast24hIn;
                break;
            }
        if (!out.rainRecentIn)
            out.rainRecentIn = trailing24hGaugePrecipIn(stationTwoDays, days.now);
        if (!out.rainRecentIn)
            for (const auto* s : stationDay)
                if (s->precipTodayIn && (!out.rainRecentIn || *s->precipTodayIn > *out.rainRecentIn))
                    out.rainRecentIn = s->precipTodayIn;
        out.rainLabel = captionFor(stationDay.front()->source);
        return;
    }
    for (const auto& s : samples)
        if (s.sampledAt > dayAgo && s.precipPast24hIn) {
            out.rainRecentIn = s.precipPast24hIn;
            break;
        }
    out.rainLabel = captionFor(latest ? std::optional<WeatherSource>(latest->source) : std::nullopt);
}

void readDrought(GardenDatabase& db, DashboardSnapshot& out) {
    const auto state = DroughtSyncStateRepository(db).forActiveProperty();
    if (state && state->droughtLevel)
        out.droughtLevel = DroughtLevelLabel::fromString(state->droughtLevel);
    if (const auto property = ActivePropertyRepository(db).resolveReadOnly())
        out.hasIrrigationZones =
            !db.irrigationZones()
                 .select(QStringLiteral("\"property_id\" = ? AND \"is_enabled\" = 1"), {*property}, {}, 1)
                 .empty();
}

} // namespace

DashboardSnapshot computeDashboardSnapshot(GardenDatabase& db, const SnapshotScope& scope) {
    DashboardSnapshot out;
    // One read transaction: the figures come from one state of the file.
    db.transaction([&] {
        out.profile = UserProfileRepository(db).loadActiveLocationProfile();
        const std::optional<Units> units =
            out.profile ? std::optional<Units>(out.profile->units) : std::nullopt;
        const WeekStart weekStart = out.profile ? out.profile->weekStart : WeekStart::sunday;
        const int miteThreshold = out.profile ? static_cast<int>(out.profile->hiveVarroaAlertThreshold)
                                              : MiteThreshold::kDefaultAlert;
        if (!scope.allProperties && scope.propertyId)
            out.activeProperty = db.properties().findById(*scope.propertyId);
        const DayBoundaries days = dayBoundaries(weekStart);

        countPlantings(db, scope, out);
        countHives(db, scope, out);
        sumHoney(db, scope, days, units, out);
        readApiaryRecords(db, scope, days, miteThreshold, out);
        countBirdsAndLivestock(db, scope, out);
        sumEggs(db, scope, weekStart, out);
        countTasks(db, scope, days, out);

        const auto latest = WeatherSampleRepository(db).latest();
        if (latest) {
            out.latestTempF = latest->tempF;
            out.latestSampleAt = latest->sampledAt;
        }
        readForecasts(db, days, out);
        readRecentRain(db, days, latest, out);
        readDrought(db, out);
        if (!FrostDateRepository(db).forActiveProperty())
            out.missingInputs.push_back(DashboardSnapshot::MissingInput::frostDates);
        if (!latest)
            out.missingInputs.push_back(DashboardSnapshot::MissingInput::weather);
    });
    return out;
}

} // namespace vd
