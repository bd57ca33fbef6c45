#pragma once

#include <QDateTime>
#include <QHash>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct WeatherSample;

// One local calendar day of station samples.
struct AmbientDailyAggregate {
    QDateTime day;                     // local midnight of the day's first sample
    std::optional<double> dailyRainIn; // the highest rain-today value of the day
    std::optional<double> highF;
    std::optional<double> lowF;
};

// One aggregate per local calendar day of the samples, in the order the days first appear.
// Samples of the forecast service (source openMeteo) are left out: they are not the station's.
std::vector<AmbientDailyAggregate> aggregateAmbientDaily(const std::vector<WeatherSample>& samples);

// The same of the samples WeatherSampleRepository::readingsForProperty() reads, taken straight
// off their rows: a week of a station is hundreds of samples, and working out the local time of
// each cost more than the read.
std::vector<AmbientDailyAggregate>
readAmbientDaily(GardenDatabase& db, const std::optional<QString>& propertyId, const QDateTime& since);

// The aggregates made one station sample at a time, in the order given.
class AmbientDailyAggregator {
public:
    void add(const QDate& localDay, std::optional<double> tempF, std::optional<double> precipTodayIn);
    // A sample given by its instant: each local day's bounds are worked out once.
    void addAt(qint64 secsSinceEpoch, std::optional<double> tempF, std::optional<double> precipTodayIn);
    std::vector<AmbientDailyAggregate> take() { return std::move(m_days); }

private:
    QDate localDayOf(qint64 secsSinceEpoch);

    std::vector<AmbientDailyAggregate> m_days;
    QHash<QDate, std::size_t> m_slotOf;
    // Every instant from m_dayStart up to m_dayEnd falls on m_day.
    QDate m_day;
    qint64 m_dayStart = 0;
    qint64 m_dayEnd = 0;
};

} // namespace vd
