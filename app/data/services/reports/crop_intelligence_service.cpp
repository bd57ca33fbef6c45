#include "data/services/reports/crop_intelligence_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/reports/daily_weather_reader.h"
#include "data/services/reports/year_plantings_sql.h"
#include "data/table/joined_columns.h"
#include "data/tables/all_tables.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace vd {

namespace {

constexpr double kFrostF = 32;
constexpr double kHotF = 95;
constexpr std::size_t kPerformerCount = 5;
constexpr qint64 kCropDay = 86'400;

struct YearBounds {
    std::int64_t start; // 1 January 00:00:00, property time
    std::int64_t end;   // 31 December 23:59:59, inclusive
};

YearBounds boundsOf(int year) {
    return {propertyDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch(),
            propertyDateTime(QDate(year, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch()};
}

// A statement's values, each named by its number so one may be used twice and the text may be
// put together in any order.
struct CropBinds {
    SqlValues values;
    QString operator()(SqlValue v) {
        values.push_back(std::move(v));
        return u'?' + QString::number(values.size());
    }
};

QString cropQuoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The stored names of the reasons that end a planting without a death, as an SQL list.
const QString& harvestReasonsSql() {
    static const QString sql = [] {
        QStringList names;
        for (ArchivedReason reason : enumValues<ArchivedReason>())
            if (PlantingWithContext::isHarvestOrRemoval(reason))
                names << cropQuoted(enumName(reason));
        return u'(' + names.join(QStringLiteral(", ")) + u')';
    }();
    return sql;
}

// A planting's score, 1 (struggled) to 5 (thrived): the year's rating (r), else its own; NULL
// when it has neither.
const QString& scoreSql() {
    static const QString sql = [] {
        QString out = QStringLiteral("(CASE COALESCE(r.\"rating\", p.\"performance_rating\")");
        for (PerformanceRating rating : enumValues<PerformanceRating>())
            out += QStringLiteral(" WHEN ") + cropQuoted(enumName(rating)) + QStringLiteral(" THEN ") +
                   QString::number(enumIndex(rating) + 1);
        return out + QStringLiteral(" END)");
    }();
    return sql;
}

QString archivedSql() {
    return QStringLiteral("p.\"status\" = ") + cropQuoted(enumName(PlantingStatus::archived));
}

// Archived for a death, or with no reason: the pressure portrait's plantings.
QString deathSql() {
    return u'(' + archivedSql() +
           QStringLiteral(" AND (p.\"archived_reason\" IS NULL OR p.\"archived_reason\" NOT IN ") +
           harvestReasonsSql() + QStringLiteral("))");
}

QString herbaceousSql() {
    return QStringLiteral("c.\"habit\" = ") + cropQuoted(enumName(GrowthHabit::herbaceous));
}

// Those of the year's plantings whose variety and crop are there (the report leaves the others out).
QString knownVarietySql() {
    // Unary plus: the scan stays on the report's index of the plantings; the varieties are probed.
    return QStringLiteral(
        "+p.\"variety_id\" IN (SELECT v.\"id\" FROM \"varieties\" v JOIN \"crops\" c ON c.\"id\" "
        "= v.\"crop_id\")");
}

// The year's plantings (p) with their year rating (r): FROM and WHERE of every read of them. In the
// ground some time that year: started by its end and not archived before it; or those of one of
// the year's arms (yearPlantingArms).
QString yearPlantingsSql(CropBinds& bind, int year, const std::optional<QString>& propertyId,
                         bool knownVarietiesOnly = true, int arm = -1) {
    const YearBounds bounds = boundsOf(year);
    QString sql = QStringLiteral(" FROM \"plantings\" p LEFT JOIN \"planting_year_ratings\" r ON "
                                 "r.\"planting_id\" = p.\"id\" AND r.\"year\" = ") +
                  bind(std::int64_t(year)) + QStringLiteral(" WHERE ");
    if (arm >= 0)
        sql += yearPlantingArms(bounds.start, bounds.end)[std::size_t(arm)];
    else
        sql += QStringLiteral("p.\"started_date\" <= ") + bind(bounds.end) +
               QStringLiteral(" AND (p.\"status\" <> ") + cropQuoted(enumName(PlantingStatus::archived)) +
               QStringLiteral(" OR p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ") + bind(bounds.start) +
               u')';
    if (propertyId)
        sql += QStringLiteral(" AND (p.\"property_id\" = ") + bind(*propertyId) +
               QStringLiteral(" OR p.\"property_id\" IS NULL)");
    if (knownVarietiesOnly)
        sql += QStringLiteral(" AND ") + knownVarietySql();
    return sql;
}

// "(column = ? OR column IS NULL)" and its bind when a place is chosen; nothing without one.
void addPlace(QString& where, SqlValues& binds, const QString& columnSql,
              const std::optional<QString>& propertyId) {
    if (!propertyId)
        return;
    const SqlFilter filter = ActivePropertyRepository::ownedOrLegacy(columnSql, propertyId);
    where += QStringLiteral(" AND ") + filter.sql;
    binds.insert(binds.end(), filter.binds.begin(), filter.binds.end());
}

// The twelve months of the year's samples.
std::array<MonthlyWeather, 12> monthlyWeather(GardenDatabase& db, const YearBounds& bounds,
                                              const std::optional<QString>& propertyId) {
    std::optional<SqlFilter> place;
    if (propertyId)
        place = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    std::array<MonthlyWeather, 12> months{};
    for (int m = 0; m < 12; ++m)
        months[std::size_t(m)].month = m + 1;
    for (const DailyWeather& day : DailyWeatherReader::read(db, bounds.start, bounds.end, place)) {
        MonthlyWeather& month = months[std::size_t(day.date.month() - 1)];
        month.sampleCount += day.sampleCount;
        month.rainIn += day.rainIn;
        if (day.minTempF) {
            month.minTempF = month.minTempF ? std::min(*month.minTempF, *day.minTempF) : *day.minTempF;
            month.frostDays += *day.minTempF <= kFrostF ? 1 : 0;
        }
        if (day.maxTempF) {
            month.maxTempF = month.maxTempF ? std::max(*month.maxTempF, *day.maxTempF) : *day.maxTempF;
            month.hotDays += *day.maxTempF >= kHotF ? 1 : 0;
        }
    }
    return months;
}

std::int64_t cropInteger(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v))
        return std::int64_t(*d);
    return 0;
}

// The select list of a planting with its variety, crop and year rating.
QString rowColumnsSql() {
    return joinedColumns(Planting::declaration(), QStringLiteral("p")) + QStringLiteral(", ") +
           joinedColumns(Variety::declaration(), QStringLiteral("v")) + QStringLiteral(", ") +
           joinedColumns(Crop::declaration(), QStringLiteral("c")) +
           QStringLiteral(", r.\"rating\" AS \"yearRating\"");
}

PlantingWithContext rowOf(const ResultRow& row) {
    PlantingWithContext p{.planting = Planting::fromResult(row, QStringLiteral("p")),
                          .variety = Variety::fromResult(row, QStringLiteral("v")),
                          .crop = Crop::fromResult(row, QStringLiteral("c"))};
    const QString rating = row.text(QStringLiteral("yearRating"));
    if (!rating.isEmpty())
        p.yearRating = enumFromName<PerformanceRating>(rating);
    return p;
}

// A window's order: text, then number, then oldest start, then id, each ascending; a key that
// does not apply is a constant left out of the SQL order.
struct CropOrder {
    std::optional<QString> text;
    std::optional<QString> number;
};

CropOrder orderOf(CropSort sort, CropBinds& bind, const QDateTime& now) {
    switch (sort) {
    case CropSort::name:
        return {QStringLiteral(
                    "(CASE WHEN v.\"name\" = 'Unspecified' THEN c.\"name\" ELSE v.\"name\" || ' · ' || "
                    "c.\"name\" END)"),
                std::nullopt};
    case CropSort::startDate:
        return {};
    case CropSort::duration:
        // Whole days in the ground, to now while growing: longest first.
        return {std::nullopt, QStringLiteral("(-((COALESCE(p.\"archived_at\", ") +
                                  bind(now.toSecsSinceEpoch()) +
                                  QStringLiteral(") - p.\"started_date\") / ") + QString::number(kCropDay) +
                                  QStringLiteral("))")};
    case CropSort::rating:
        return {std::nullopt, QStringLiteral("(-COALESCE(") + scoreSql() + QStringLiteral(", 0))")};
    }
    return {};
}

// The full rows of a window of ids (w.wid) in its order, with their variety, crop and year rating.
QString windowRowsSql(const QString& window, CropBinds& bind, int year) {
    return QStringLiteral("SELECT w.wt, w.wn, ") + rowColumnsSql() + QStringLiteral(" FROM (") + window +
           QStringLiteral(
               ") w JOIN \"plantings\" p ON p.\"id\" = w.wid JOIN \"varieties\" v ON v.\"id\" = "
               "p.\"variety_id\" JOIN \"crops\" c ON c.\"id\" = v.\"crop_id\" "
               "LEFT JOIN \"planting_year_ratings\" r ON r.\"planting_id\" = p.\"id\" AND r.\"year\" = ") +
           bind(std::int64_t(year)) + QStringLiteral(" ORDER BY w.wt, w.wn, w.ws, w.wid");
}

// A count whose planting matched on every key of a group: the rows of the report's one grouped
// read, each a set of alike plantings.
struct CropGroup {
    bool started = false;
    bool archived = false;
    bool death = false;
    bool herbaceous = false;
    int startMonth = 13;  // the first month whose end it was started by; 13: after the year's now
    int closedMonth = 13; // the first month whose end it was archived by, with a time
    bool harvested = false;
    int score = 0; // 0: unrated
    int count = 0;
};

} // namespace

std::pair<int, int> CropIntelligenceService::seasonMonths(const std::optional<SeasonDates>& window) {
    if (!window)
        return {1, 12};
    return {std::max(1, window->open.month() - 1), std::min(12, window->close.month() + 1)};
}

void CropIntelligenceService::readCounts(CropIntelligenceData& data) {
    CropYearCounts& c = data.counts;
    qint64 scores = 0;
    // Arm by arm: each is a range of an index, where the year as one condition walks every earlier
    // year's plantings; the counts of the three add up.
    for (int arm = 0; arm < 3; ++arm)
        readCounts(data, arm, scores);
    c.active = c.inGround - c.archived;
    if (c.rated > 0)
        c.avgScore = double(scores) / c.rated;
}

void CropIntelligenceService::readCounts(CropIntelligenceData& data, int arm, qint64& scores) {
    CropBinds bind;
    const YearBounds bounds = boundsOf(data.year);
    // Each month's end at its last second on the local clock, or now if sooner; a planting's
    // first month whose end it had started (or been archived) by.
    const qint64 now = data.now.toSecsSinceEpoch();
    QStringList ends;
    for (int m = 1; m <= 12; ++m) {
        const QDate first(data.year, m, 1);
        ends << bind(std::min(
            now, QDateTime(first.addDays(first.daysInMonth() - 1), QTime(23, 59, 59)).toSecsSinceEpoch()));
    }
    const auto monthOf = [&](const QString& column) {
        QString sql = QStringLiteral("(CASE");
        for (int m = 1; m <= 12; ++m)
            sql += QStringLiteral(" WHEN ") + column + QStringLiteral(" <= ") + ends[m - 1] +
                   QStringLiteral(" THEN ") + QString::number(m);
        return sql + QStringLiteral(" ELSE 13 END)");
    };
    const QString archived = archivedSql();
    // Grouped by variety as well, its crop looked up once a group rather than once a planting;
    // the join leaves out a planting without its variety and crop, as every read of the report does.
    // The keys of a group packed in one number, so the sort that groups the year's plantings
    // compares one small record a planting: whether started in the year (1), archived (2), dead (4),
    // harvested or removed (8), the score (16 × 0–5), the month started by (128 × 1–13) and the
    // month archived by (2048 × 1–13).
    const auto flag = [](const QString& sql, int weight) {
        return QStringLiteral("COALESCE(") + sql + QStringLiteral(", 0) * ") + QString::number(weight);
    };
    const QString key =
        flag(QStringLiteral("p.\"started_date\" >= ") + bind(bounds.start), 1) + QStringLiteral(" + ") +
        flag(archived, 2) + QStringLiteral(" + ") + flag(deathSql(), 4) + QStringLiteral(" + ") +
        flag(QStringLiteral("p.\"archived_reason\" IN ") + harvestReasonsSql(), 8) + QStringLiteral(" + ") +
        flag(scoreSql(), 16) + QStringLiteral(" + ") + monthOf(QStringLiteral("p.\"started_date\"")) +
        QStringLiteral(" * 128 + (CASE WHEN ") + archived +
        QStringLiteral(" AND p.\"archived_at\" IS NOT NULL THEN ") +
        monthOf(QStringLiteral("p.\"archived_at\"")) + QStringLiteral(" ELSE 13 END) * 2048");
    // Grouped by variety as well, its crop looked up once a group rather than once a planting;
    // the join leaves out a planting without its variety and crop, as every read of the report does.
    const QString groups =
        QStringLiteral("SELECT ") + key + QStringLiteral(" AS k, +p.\"variety_id\" AS vid, COUNT(*) AS n") +
        yearPlantingsSql(bind, data.year, data.propertyId, false, arm) + QStringLiteral(" GROUP BY 1, 2");
    const QString sql =
        QStringLiteral("SELECT g.k, g.n, ") + herbaceousSql() + QStringLiteral(" FROM (") + groups +
        QStringLiteral(") g JOIN \"varieties\" v ON v.\"id\" = g.vid JOIN \"crops\" c ON c.\"id\" = "
                       "v.\"crop_id\"");
    CropYearCounts& c = data.counts;
    for (const ResultRow& row : m_db.select(sql, bind.values)) {
        const std::int64_t k = cropInteger(row.at(0));
        const CropGroup g{
            (k & 1) != 0,      (k & 2) != 0, (k & 4) != 0,    cropInteger(row.at(2)) != 0, int(k >> 7 & 15),
            int(k >> 11 & 15), (k & 8) != 0, int(k >> 4 & 7), int(cropInteger(row.at(1)))};
        c.inGround += g.count;
        c.started += g.started ? g.count : 0;
        c.archived += g.archived ? g.count : 0;
        c.deaths += g.death ? g.count : 0;
        if (g.score > 0) {
            c.rated += g.count;
            scores += qint64(g.score) * g.count;
            data.counts.scoreCounts[std::size_t(g.score - 1)] += g.count;
        }
        if (!g.herbaceous)
            continue;
        c.charted += g.count;
        for (int m = std::max(1, g.startMonth); m <= 12; ++m) {
            CropMonthTally& month = data.months[std::size_t(m - 1)];
            month.counted += g.count;
            if (g.closedMonth <= m) {
                month.closed += g.count;
                month.harvested += g.harvested ? g.count : 0;
            }
        }
    }
}

std::vector<PlantingWithContext> CropIntelligenceService::performers(const CropIntelligenceData& data,
                                                                     bool bestFirst) {
    // Score by score from the best (or worst) down, each score's oldest starts: a walk of the
    // year's plantings in start order that stops once it has them, where one sort of every rated
    // planting would read them all.
    std::vector<PlantingWithContext> out;
    for (int step = 0; step < 5 && out.size() < kPerformerCount; ++step) {
        const int score = bestFirst ? 5 - step : 1 + step;
        if (data.counts.scoreCounts[std::size_t(score - 1)] == 0)
            continue;
        CropBinds bind;
        // The year's arms merged in start order, each walked in its index's order.
        QStringList arms;
        for (int arm = 0; arm < 3; ++arm)
            arms << QStringLiteral("SELECT p.\"id\" AS wid, '' AS wt, 0 AS wn, p.\"started_date\" AS ws") +
                        yearPlantingsSql(bind, data.year, data.propertyId, true, arm) +
                        QStringLiteral(" AND ") + scoreSql() + QStringLiteral(" = ") + QString::number(score);
        const QString window = arms.join(QStringLiteral(" UNION ALL ")) +
                               QStringLiteral(" ORDER BY ws, wid LIMIT ") +
                               QString::number(kPerformerCount - out.size());
        for (const ResultRow& row : m_db.select(windowRowsSql(window, bind, data.year), bind.values))
            out.push_back(rowOf(row));
    }
    return out;
}

std::array<FertilizerMonthly, 12>
CropIntelligenceService::readFertilizer(int year, const std::optional<QString>& propertyId) {
    // Fed in the year, to the year's plantings (with or without a variety), by property month.
    CropBinds bind;
    const YearBounds bounds = boundsOf(year);
    QString month = QStringLiteral("(CASE");
    for (int m = 1; m < 12; ++m)
        month += QStringLiteral(" WHEN a.\"applied_at\" < ") +
                 bind(propertyDateTime(QDate(year, m + 1, 1), QTime(0, 0)).toSecsSinceEpoch()) +
                 QStringLiteral(" THEN ") + QString::number(m);
    month += QStringLiteral(" ELSE 12 END)");
    QString sql =
        QStringLiteral("SELECT ") + month +
        QStringLiteral(" AS m, SUM(COALESCE(a.\"lb_n\", 0)), COUNT(*) FROM \"fertilizer_applications\" a "
                       "JOIN \"plantings\" p ON p.\"id\" = a.\"target_id\" WHERE a.\"target_type\" = ") +
        bind(enumName(EntityType::planting)) + QStringLiteral(" AND a.\"applied_at\" >= ") +
        bind(bounds.start) + QStringLiteral(" AND a.\"applied_at\" <= ") + bind(bounds.end) +
        QStringLiteral(" AND p.\"started_date\" <= ") + bind(bounds.end) +
        QStringLiteral(" AND (p.\"status\" <> ") + cropQuoted(enumName(PlantingStatus::archived)) +
        QStringLiteral(" OR p.\"archived_at\" IS NULL OR p.\"archived_at\" >= ") + bind(bounds.start) + u')';
    if (propertyId)
        sql += QStringLiteral(" AND (p.\"property_id\" = ") + bind(*propertyId) +
               QStringLiteral(" OR p.\"property_id\" IS NULL)");
    sql += QStringLiteral(" GROUP BY m");
    std::array<FertilizerMonthly, 12> months{};
    for (const ResultRow& row : m_db.select(sql, bind.values)) {
        const int m = int(cropInteger(row.at(0)));
        if (m < 1 || m > 12)
            continue;
        FertilizerMonthly& out = months[std::size_t(m - 1)];
        const SqlValue& lb = row.at(1);
        out.lbN = std::holds_alternative<double>(lb) ? std::get<double>(lb) : double(cropInteger(lb));
        out.applications = int(cropInteger(row.at(2)));
    }
    return months;
}

CropIntelligenceData CropIntelligenceService::build(int year, const std::optional<QString>& propertyId,
                                                    const QDateTime& now) {
    CropIntelligenceData data = summary(year, propertyId, now);
    data.setDetails(details(year, propertyId));
    return data;
}

CropIntelligenceData CropIntelligenceService::summary(int year, const std::optional<QString>& propertyId,
                                                      const QDateTime& now) {
    CropIntelligenceData data;
    data.year = year;
    data.propertyId = propertyId;
    data.now = now;
    readCounts(data);
    if (data.counts.rated > 0) {
        data.topPerformers = performers(data, true);
        data.bottomPerformers = performers(data, false);
    }

    // The season at the place's coordinates, else the profile's; the active place's without a choice.
    std::optional<Property> place;
    if (propertyId)
        place = m_db.properties().findById(*propertyId);
    else if (const auto active = ActivePropertyRepository(m_db).resolveReadOnly())
        place = m_db.properties().findById(*active);
    std::optional<double> latitude = place ? place->latitude : std::nullopt;
    std::optional<double> longitude = place ? place->longitude : std::nullopt;
    if (!latitude || !longitude) {
        const auto profiles = m_db.userProfile().select({}, {}, {}, 1);
        latitude = profiles.empty() ? std::nullopt : profiles.front().latitude;
        longitude = profiles.empty() ? std::nullopt : profiles.front().longitude;
    }
    std::optional<SeasonDates> window;
    if (latitude && longitude) {
        const FrostDateService own;
        window = (m_frost ? *m_frost : own).resolveGrowingWindow(latitude, longitude, year);
    }
    std::tie(data.seasonStartMonth, data.seasonEndMonth) = seasonMonths(window);
    return data;
}

CropReportDetails CropIntelligenceService::details(int year, const std::optional<QString>& propertyId) {
    const YearBounds bounds = boundsOf(year);
    CropReportDetails out;
    // The chosen place's plots and soil tests (every place's without a choice).
    QString plotWhere = QStringLiteral("1");
    SqlValues plotBinds;
    addPlace(plotWhere, plotBinds, QStringLiteral("\"property_id\""), propertyId);
    out.plots =
        m_db.zones().select(plotWhere, plotBinds, QStringLiteral("\"name\" COLLATE vd_natural, rowid"));

    QString soilWhere = QStringLiteral("\"completed_at\" >= ? AND \"completed_at\" <= ?");
    SqlValues soilBinds{bounds.start, bounds.end};
    addPlace(soilWhere, soilBinds, QStringLiteral("\"property_id\""), propertyId);
    out.soilTests = m_db.soilTests().select(soilWhere, soilBinds, QStringLiteral("\"completed_at\" ASC"));

    out.fertilizerByMonth = readFertilizer(year, propertyId);
    out.weatherByMonth = monthlyWeather(m_db, bounds, propertyId);

    // The chosen place's frost dates, else the legacy row; the active place's without a choice.
    if (propertyId) {
        out.frostDates = m_db.frostDates().selectOne(QStringLiteral("\"property_id\" = ?"), {*propertyId});
        if (!out.frostDates)
            out.frostDates = m_db.frostDates().selectOne(QStringLiteral("\"property_id\" IS NULL"));
    } else {
        out.frostDates = FrostDateRepository(m_db).forActiveProperty();
    }
    return out;
}

std::vector<CropReportRow> CropIntelligenceService::rows(const CropRowsQuery& query,
                                                         const std::optional<CropRowKey>& after, int limit) {
    CropBinds bind;
    const CropSort sort = query.deathsOnly ? CropSort::startDate : query.sort;
    const CropOrder order = orderOf(sort, bind, query.now);
    // The window's ids and keys in order, then their rows: the order walks the year's plantings
    // with their keys alone (in start order, it stops once the window is full).
    QStringList keys;
    if (order.text)
        keys << *order.text;
    if (order.number)
        keys << *order.number;
    keys << QStringLiteral("p.\"started_date\"") << QStringLiteral("p.\"id\"");
    QString window = QStringLiteral("SELECT p.\"id\" AS wid, ") + order.text.value_or(QStringLiteral("''")) +
                     QStringLiteral(" AS wt, ") + order.number.value_or(QStringLiteral("0")) +
                     QStringLiteral(" AS wn, p.\"started_date\" AS ws") +
                     yearPlantingsSql(bind, query.year, query.propertyId, !order.text);
    if (order.text)
        // The name's parts; the join leaves out a planting without them, as the count does.
        window.replace(
            QStringLiteral(" WHERE "),
            QStringLiteral(" JOIN \"varieties\" v ON v.\"id\" = p.\"variety_id\" JOIN \"crops\" c ON "
                           "c.\"id\" = v.\"crop_id\" WHERE "));
    if (query.status)
        window += QStringLiteral(" AND p.\"status\" = ") + bind(enumName(*query.status));
    if (query.deathsOnly)
        window += QStringLiteral(" AND ") + deathSql();
    if (after) {
        QStringList values;
        if (order.text)
            values << bind(after->text);
        if (order.number)
            values << bind(after->number);
        values << bind(after->started) << bind(after->id);
        window += QStringLiteral(" AND (") + keys.join(QStringLiteral(", ")) + QStringLiteral(") > (") +
                  values.join(QStringLiteral(", ")) + u')';
    }
    window += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ") +
              bind(std::int64_t(std::max(0, limit)));
    std::vector<CropReportRow> out;
    for (const ResultRow& row : m_db.select(windowRowsSql(window, bind, query.year), bind.values)) {
        CropReportRow r{rowOf(row), {}};
        r.key = {row.text(QStringLiteral("wt")), cropInteger(row.at(1)),
                 r.planting.planting.startedDate.toSecsSinceEpoch(), r.planting.planting.id};
        out.push_back(std::move(r));
    }
    if (!query.deathsOnly || out.empty())
        return out;

    // What the portrait's details show of each: its diseases and its journal, oldest first.
    QHash<QString, std::size_t> at;
    QString placeholders;
    SqlValues ids;
    for (std::size_t i = 0; i < out.size(); ++i) {
        at.insert(out[i].planting.planting.id, i);
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        ids.push_back(out[i].planting.planting.id);
    }
    for (PlantDisease& d :
         m_db.plantDiseases().select(QStringLiteral("\"planting_id\" IN (") + placeholders + u')', ids))
        out[at.value(d.plantingId)].planting.diseases.push_back(std::move(d));
    SqlValues journalBinds{QStringLiteral("planting")};
    journalBinds.insert(journalBinds.end(), ids.begin(), ids.end());
    for (JournalEntry& e : m_db.journalEntries().select(
             QStringLiteral("\"linked_entity_type\" = ? AND \"linked_entity_id\" IN (") + placeholders + u')',
             journalBinds, QStringLiteral("\"entry_date\" ASC")))
        if (e.linkedEntityId)
            out[at.value(*e.linkedEntityId)].planting.journal.push_back(std::move(e));
    return out;
}

} // namespace vd
