#include "data/services/climate/climate_archive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <iterator>
#include <set>

namespace vd {

namespace {

constexpr double kChillC = 7.2;
constexpr double kHeatDayC = 30.0;

int digits(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit())
            return -1;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// "YYYY-MM-DD", optionally followed by "THH:MM": the archive's local dates and times.
QDate parseDate(const QString& text) {
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    if (text.size() > 10 && text.at(10) != QLatin1Char('T'))
        return {};
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    return date.isValid() ? date : QDate();
}

std::optional<double> numberAt(const QJsonArray& list, qsizetype i) {
    if (i >= list.size())
        return std::nullopt;
    const QJsonValue v = list.at(i);
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

} // namespace

std::optional<ClimateArchive> ClimateArchive::parse(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    ClimateArchive archive;

    const QJsonValue dailyValue = root.value(QLatin1String("daily"));
    if (dailyValue.isObject()) {
        const QJsonObject daily = dailyValue.toObject();
        const QJsonValue time = daily.value(QLatin1String("time"));
        const QJsonValue mins = daily.value(QLatin1String("temperature_2m_min"));
        const QJsonValue maxs = daily.value(QLatin1String("temperature_2m_max"));
        archive.m_hasDailyTime = time.isArray();
        archive.m_hasDailyMin = mins.isArray();
        archive.m_hasDailyMax = maxs.isArray();
        const QJsonArray times = time.toArray();
        const QJsonArray minList = mins.toArray();
        const QJsonArray maxList = maxs.toArray();
        archive.m_days.reserve(times.size());
        for (qsizetype i = 0; i < times.size(); ++i) {
            const QDate date = parseDate(times.at(i).toString());
            if (date.isValid())
                archive.m_days.push_back({date, numberAt(maxList, i), numberAt(minList, i)});
        }
    }

    const QJsonValue hourlyValue = root.value(QLatin1String("hourly"));
    if (hourlyValue.isObject()) {
        const QJsonObject hourly = hourlyValue.toObject();
        const QJsonValue time = hourly.value(QLatin1String("time"));
        const QJsonValue temps = hourly.value(QLatin1String("temperature_2m"));
        archive.m_hasHourly = time.isArray() && temps.isArray();
        if (archive.m_hasHourly) {
            const QJsonArray times = time.toArray();
            const QJsonArray tempList = temps.toArray();
            archive.m_hours.reserve(times.size());
            for (qsizetype i = 0; i < times.size(); ++i) {
                const QDate date = parseDate(times.at(i).toString());
                if (date.isValid())
                    archive.m_hours.push_back({date.year(), date.month(), numberAt(tempList, i)});
            }
        }
    }
    return archive;
}

std::optional<double> ClimateArchive::chillHoursMeanAnnual() const {
    if (!m_hasHourly)
        return std::nullopt;
    QMap<int, int> winters; // winter year -> counted hours (sorted by year)
    for (const Hour& hour : m_hours) {
        int winter;
        if (hour.month >= 11)
            winter = hour.year;
        else if (hour.month <= 2)
            winter = hour.year - 1;
        else
            continue;
        int& count = winters[winter];
        if (hour.tempC && *hour.tempC <= kChillC)
            ++count;
    }
    if (winters.size() >= 3) {
        winters.erase(winters.begin());
        winters.erase(std::prev(winters.end()));
    }
    if (winters.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const int count : winters)
        sum += count;
    return sum / winters.size();
}

std::optional<double> ClimateArchive::heatDaysMeanAnnual() const {
    if (!hasDailyMax())
        return std::nullopt;
    std::set<int> years;
    int hot = 0;
    for (const DailyTemp& day : m_days) {
        years.insert(day.date.year());
        if (day.maxC && *day.maxC > kHeatDayC)
            ++hot;
    }
    if (years.empty())
        return std::nullopt;
    return double(hot) / double(years.size());
}

std::optional<double> ClimateArchive::recentWinterMinC(int currentYear) const {
    if (!hasDailyMin())
        return std::nullopt;
    std::optional<double> lowest;
    for (const DailyTemp& day : m_days) {
        const int year = day.date.year();
        if ((year == currentYear - 1 || year == currentYear - 2) && day.minC &&
            (!lowest || *day.minC < *lowest))
            lowest = day.minC;
    }
    return lowest;
}

} // namespace vd
