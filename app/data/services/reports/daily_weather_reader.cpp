/*
 * Runs one grouped query that turns weather samples into a row per calendar day. The zone's clock
 * changes are first written into the SQL as a shift of each sample's time, and each row then
 * becomes a DailyWeather. Binds are pushed in the order their placeholders stand in the text:
 * shift, time bounds, place.
 */
#include "data/services/reports/daily_weather_reader.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"

#include <QTimeZone>
#include <cmath>

namespace vd {

namespace {

constexpr std::int64_t kDaySeconds = 86'400;

// A null gives no value, so a day whose samples all lack a temperature keeps its minimum and
// maximum empty.
std::optional<double> realAt(const ResultRow& row, int column) {
    const SqlValue& v = row.at(column);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return double(*i);
    return std::nullopt;
}

// "CASE WHEN sampled_at < ? THEN ? … ELSE ? END": the zone's offset in seconds at a sample.
QString offsetSql(std::int64_t from, std::int64_t to, SqlValues& binds) {
    const QTimeZone zone = PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone());
    const QDateTime start = QDateTime::fromSecsSinceEpoch(from, Qt::UTC);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(to, Qt::UTC);
    std::int64_t offset = zone.offsetFromUtc(start);
    QString sql;
    for (const QTimeZone::OffsetData& change : zone.transitions(start, end)) {
        // CASE takes the first match, so changes must come oldest first. Going from -18000 to
        // -14400, a sample before the change gets -18000, one at or after it -14400.
        sql += QStringLiteral(" WHEN \"sampled_at\" < ? THEN ?");
        binds.push_back(std::int64_t(change.atUtc.toSecsSinceEpoch()));
        binds.push_back(offset);
        offset = change.offsetFromUtc;
    }
    binds.push_back(offset);
    // Without a clock change in the span the offset is one number.
    return sql.isEmpty() ? QStringLiteral("?") : QStringLiteral("CASE") + sql + QStringLiteral(" ELSE ? END");
}

} // namespace

std::vector<DailyWeather> DailyWeatherReader::read(GardenDatabase& db, std::int64_t from, std::int64_t to,
                                                   const std::optional<SqlFilter>& place) {
    SqlValues binds;
    const QString offset = offsetSql(from, to, binds);
    // With an offset of -18000, an integer time of 97200 gives 79200 / 86400 = 0, so 1970-01-01,
    // though in UTC it falls on the 2nd.
    QString sql = QStringLiteral("SELECT (\"sampled_at\" + ") + offset +
                  QStringLiteral(") / 86400 AS \"day\", MIN(\"temp_f\"), MAX(\"temp_f\"), MAX(CASE WHEN "
                                 "\"precip_today_in\" > 0 THEN \"precip_today_in\" END), COUNT(*) FROM "
                                 "\"weather_samples\" WHERE \"sampled_at\" >= ? AND \"sampled_at\" <= ?");
    binds.push_back(from);
    binds.push_back(to);
    if (place) {
        sql += QStringLiteral(" AND ") + place->sql;
        binds.insert(binds.end(), place->binds.begin(), place->binds.end());
    }
    sql += QStringLiteral(" GROUP BY \"day\" ORDER BY \"day\"");
    const QDate epoch(1970, 1, 1);
    std::vector<DailyWeather> days;
    for (const ResultRow& row : db.select(sql, binds)) {
        DailyWeather day;
        day.date = epoch.addDays(qint64(std::floor(realAt(row, 0).value_or(0))));
        day.minTempF = realAt(row, 1);
        day.maxTempF = realAt(row, 2);
        // Null when no reading that day is above 0, as the CASE then leaves MAX nothing to take.
        day.rainIn = realAt(row, 3).value_or(0);
        day.sampleCount = int(std::get<std::int64_t>(row.at(4)));
        days.push_back(day);
    }
    return days;
}

} // namespace vd
