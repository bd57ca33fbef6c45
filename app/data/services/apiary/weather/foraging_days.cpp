/*
 * Reads daily weather replies into one record per dated entry and reduces those records to
 * flyable-day counts by month, by year and as monthly normals over several years. The parser joins
 * parallel lists by index. The three counters skip unobserved days, and the normals and yearly
 * counts also drop periods with too few observed days. Nothing is kept between calls.
 */
#include "data/services/apiary/weather/foraging_days.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vd {

namespace {

// Ten characters are read as a bare date, and other lengths as a date with a time, of which the
// date is kept. Unreadable text gives an invalid date, which the parser skips.
QDate foragingEntryDate(const QJsonValue& entry) {
    const QString text = entry.isString() ? entry.toString() : entry.toVariant().toString();
    if (text.size() == 10)
        return QDate::fromString(text, Qt::ISODate);
    const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    return at.isValid() ? at.date() : QDate();
}

// The list under `key`: none when absent; a present value that is not a list is malformed.
std::optional<QJsonArray> foragingList(const QJsonObject& daily, const QString& key) {
    const auto it = daily.constFind(key);
    if (it == daily.constEnd())
        return std::nullopt;
    // A JSON null under the key also lands here, because the key is present.
    if (!it->isArray())
        throw MalformedDailyReply("Open-Meteo daily value \"" + key.toStdString() + "\" is not a list");
    return it->toArray();
}

// A list shorter than the dates, a null or a text entry gives no value for that day, and the day
// itself is kept.
std::optional<double> foragingNumberAt(const std::optional<QJsonArray>& list, qsizetype i) {
    if (!list || i >= list->size())
        return std::nullopt;
    const QJsonValue v = list->at(i);
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// Months need at most 12 of the 16 slots, so keys never collide and sort by calendar: June 2024 is
// 2024 * 16 + 6 = 32390. monthlyFlyableNormals spells out the same formula for its lookup, so both
// must change together.
int foragingYearMonthKey(const QDate& date) {
    return date.year() * 16 + date.month();
}

} // namespace

bool ForagingDays::isFlyable(const ForagingDay& day) {
    return day.tempMaxF && *day.tempMaxF >= 55.0 && day.precipIn.value_or(0.0) < 0.1;
}

// A reply without a daily object or a time list gives no days, whereas a value list of the wrong
// type throws MalformedDailyReply.
std::vector<ForagingDay> ForagingDays::parseOpenMeteoDaily(const QJsonValue& reply) {
    std::vector<ForagingDay> out;
    if (!reply.isObject())
        return out;
    const QJsonValue dailyValue = reply.toObject().value(QStringLiteral("daily"));
    if (!dailyValue.isObject())
        return out;
    const QJsonObject daily = dailyValue.toObject();
    const QJsonValue timeValue = daily.value(QStringLiteral("time"));
    if (!timeValue.isArray())
        return out;
    const QJsonArray times = timeValue.toArray();
    const auto maxes = foragingList(daily, QStringLiteral("temperature_2m_max"));
    const auto mins = foragingList(daily, QStringLiteral("temperature_2m_min"));
    const auto rain = foragingList(daily, QStringLiteral("precipitation_sum"));
    const auto wind = foragingList(daily, QStringLiteral("wind_speed_10m_max"));
    out.reserve(size_t(times.size()));
    for (qsizetype i = 0; i < times.size(); ++i) {
        const QDate date = foragingEntryDate(times.at(i));
        // Only the output skips the entry. The index still moves on, which keeps the later dates
        // aligned with their values.
        if (!date.isValid())
            continue;
        out.push_back(ForagingDay{date, foragingNumberAt(maxes, i), foragingNumberAt(mins, i),
                                  foragingNumberAt(rain, i), foragingNumberAt(wind, i)});
    }
    return out;
}

std::vector<ForagingDay> ForagingDays::parseOpenMeteoDaily(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return parseOpenMeteoDaily(QJsonValue(doc.object()));
}

// Averages each calendar month over the years that observed it well enough. Five Junes with 20,
// 22, 19, 21 and 24 flyable days give 106 / 5 = 21.2, stored as 21.
std::map<int, int> ForagingDays::monthlyFlyableNormals(const std::vector<ForagingDay>& days) {
    struct Count {
        int observed = 0;
        int flyable = 0;
    };
    std::unordered_map<int, Count> counts;
    std::vector<int> years; // first-seen order
    for (const ForagingDay& day : days) {
        if (!isObserved(day))
            continue;
        // Testing the last year first spares the search while days arrive in date order. The
        // search keeps a year that comes back later from being entered twice.
        if (years.empty() || (years.back() != day.date.year() &&
                              std::find(years.begin(), years.end(), day.date.year()) == years.end()))
            years.push_back(day.date.year());
        Count& c = counts[foragingYearMonthKey(day.date)];
        ++c.observed;
        if (isFlyable(day))
            ++c.flyable;
    }
    std::map<int, int> out;
    for (int month = 1; month <= 12; ++month) {
        int samples = 0;
        double sum = 0;
        for (int year : years) {
            const auto it = counts.find(year * 16 + month);
            // A thinly observed month would pull the average down, so that year is no sample for
            // this month.
            if (it == counts.end() || it->second.observed < 25)
                continue;
            ++samples;
            sum += it->second.flyable;
        }
        // With fewer than five samples the month stays absent from the map, which readers must not
        // take for zero.
        if (samples >= 5)
            out[month] = int(std::round(sum / samples));
    }
    return out;
}

std::vector<MonthlyFlyable> ForagingDays::flyableDaysByMonth(const std::vector<ForagingDay>& days) {
    std::map<int, MonthlyFlyable> byKey;
    for (const ForagingDay& day : days) {
        if (!isObserved(day))
            continue;
        // An existing entry keeps its counts, since the zeros apply only to a new key. The ordered
        // map makes the result chronological whatever the input order.
        auto [it, fresh] = byKey.try_emplace(foragingYearMonthKey(day.date),
                                             MonthlyFlyable{day.date.year(), day.date.month(), 0, 0});
        ++it->second.observed;
        if (isFlyable(day))
            ++it->second.flyable;
    }
    std::vector<MonthlyFlyable> out;
    out.reserve(byKey.size());
    for (const auto& [key, month] : byKey)
        out.push_back(month);
    return out;
}

std::vector<std::pair<int, int>> ForagingDays::yearlyFlyableFromDays(const std::vector<ForagingDay>& days) {
    struct Year {
        int year;
        int observed = 0;
        int flyable = 0;
    };
    std::vector<Year> years;
    for (const ForagingDay& day : days) {
        if (!isObserved(day))
            continue;
        const int y = day.date.year();
        // Stays on the last year when it matches and searches the others if not. An empty list
        // yields the end iterator, which leads to a new entry.
        auto it = years.empty() || years.back().year == y
                      ? (years.empty() ? years.end() : years.end() - 1)
                      : std::find_if(years.begin(), years.end(), [y](const Year& e) { return e.year == y; });
        if (it == years.end()) {
            years.push_back(Year{y});
            // The push may have moved the storage, so the iterator is taken afresh.
            it = years.end() - 1;
        }
        ++it->observed;
        if (isFlyable(day))
            ++it->flyable;
    }
    std::vector<std::pair<int, int>> out;
    // Partly observed years are dropped, as their counts would look low beside full ones. The rest
    // keep the order in which they first appeared.
    for (const Year& y : years)
        if (y.observed >= 350)
            out.emplace_back(y.year, y.flyable);
    return out;
}

} // namespace vd
