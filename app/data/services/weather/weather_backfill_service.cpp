/*
 * Copies missing Ambient Weather readings from the station's history into the local samples table.
 * The public call takes a process-wide lock and passes a running count to fill(), which does the
 * work. That step finds where the stored data ends, loads the seconds already covered, then walks
 * backwards from now page by page, storing each page before it asks for the next. Later pages
 * therefore depend on the oldest time seen so far.
 */
#include "data/services/weather/weather_backfill_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <QSet>
#include <QThread>
#include <QUuid>
#include <mutex>

namespace vd {

namespace {

// Overlapping cycles in one process take turns, so the second sees what the first stored.
std::mutex g_backfillMutex;

const QString kPropertyColumn = QStringLiteral("\"property_id\"");

QString ambientSource() {
    return enumName(WeatherSource::ambientWeather);
}

} // namespace

// An empty hook falls back to the real pause, so m_sleep can be called without a check.
WeatherBackfillService::WeatherBackfillService(GardenDatabase& db, AmbientWeatherService ambient,
                                               SleepHook sleep)
    : m_db(db)
    , m_ambient(std::move(ambient))
    , m_sleep(sleep ? std::move(sleep) : SleepHook(&_realSleep)) {}

void WeatherBackfillService::_realSleep(std::chrono::milliseconds duration) {
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

std::optional<QDateTime>
WeatherBackfillService::newestAmbientSampleTime(const std::optional<QString>& propertyId) {
    auto filter = ActivePropertyRepository::ownedOrLegacy(kPropertyColumn, propertyId);
    // The parentheses keep the source test applied to the whole ownership condition, even if that
    // holds an OR. The source value is bound last because its mark comes last.
    filter.sql = QStringLiteral("(") + filter.sql + QStringLiteral(") AND \"source\" = ?");
    filter.binds.push_back(ambientSource());
    const auto rows =
        m_db.weatherSamples().select(filter.sql, filter.binds, QStringLiteral("\"sampled_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front().sampledAt;
}

int WeatherBackfillService::backfillAmbientGap(const QString& apiKey, const QString& applicationKey,
                                               const std::optional<QString>& propertyId) {
    // Held through the requests and pauses as well, so a second caller can wait for several pages.
    const std::lock_guard lock(g_backfillMutex);
    // Passed by reference so that the count survives an exception thrown inside fill().
    int added = 0;
    try {
        fill(apiKey, applicationKey, propertyId, added);
    } catch (...) {
        // A failing page keeps what the pages before it stored, and says so.
    }
    return added;
}

int WeatherBackfillService::fill(const QString& apiKey, const QString& applicationKey,
                                 const std::optional<QString>& requestedProperty, int& added) {
    const QDateTime now = Clock::now();
    QDateTime since = now.addSecs(-kWindowSeconds);
    const std::optional<QString> propertyId =
        requestedProperty ? requestedProperty : ActivePropertyRepository(m_db).resolve();

    // With a newest sample 3 hours old nothing is requested; at 2 days old the fill starts there;
    // at 10 days old it starts at the 7-day limit.
    if (const auto newest = newestAmbientSampleTime(propertyId)) {
        if (newest->secsTo(now) < kFreshSampleSeconds)
            return added;
        if (*newest > since)
            since = *newest;
    }

    const auto mac = m_ambient.firstStationMac(apiKey, applicationKey);
    if (!mac)
        return added;

    QSet<qint64> seenSeconds;
    // Samples of other sources are left out, so one taken in the same second does not block an
    // Ambient reading.
    for (const WeatherSample& sample : WeatherSampleRepository(m_db).forProperty(propertyId, since))
        if (sample.source == WeatherSource::ambientWeather)
            seenSeconds.insert(sample.sampledAt.toSecsSinceEpoch());

    QDateTime pageEnd = now;
    for (int page = 0; page < kMaxPages; ++page) {
        const std::vector<CurrentWeather> readings = m_ambient.history(apiKey, applicationKey, pageEnd, *mac);
        if (readings.empty())
            break;
        QDateTime earliest = readings.front().sampledAt;
        std::vector<WeatherSamplesCompanion> rows;
        for (const CurrentWeather& reading : readings) {
            // Taken over skipped readings too, so paging still moves back when a whole page is
            // already stored.
            earliest = std::min(earliest, reading.sampledAt);
            // Rounds down to the whole second also before 1970, where division rounds towards
            // zero: -1500 ms gives -1, corrected to -2.
            const qint64 second = reading.sampledAt.toMSecsSinceEpoch() / 1000 -
                                  (reading.sampledAt.toMSecsSinceEpoch() % 1000 < 0 ? 1 : 0);
            // The lower bound is exclusive, because the sample at `since` may be the stored one; a
            // reading stamped exactly now is kept.
            if (reading.sampledAt <= since || reading.sampledAt > now || seenSeconds.contains(second))
                continue;
            seenSeconds.insert(second);
            rows.push_back(WeatherSamplesCompanion{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                   .propertyId = propertyId,
                                                   .sampledAt = reading.sampledAt,
                                                   .tempF = reading.tempF,
                                                   .humidity = reading.humidity,
                                                   .windMph = reading.windMph,
                                                   .windGustMph = reading.windGustMph,
                                                   .precipTodayIn = reading.precipTodayIn,
                                                   .precipPast24hIn = reading.precipPast24hIn,
                                                   .pressureIn = reading.pressureIn,
                                                   .source = WeatherSource::ambientWeather,
                                                   .rawPayloadJson = std::nullopt});
        }
        if (!rows.empty()) {
            // One transaction per page: a failed insert drops that page's rows, and the count
            // below is not reached.
            m_db.transaction([&] {
                for (const auto& row : rows)
                    m_db.weatherSamples().insert(row);
            });
            added += static_cast<int>(rows.size());
        }
        // Stops once the page reaches back to `since`, or when it is shorter than a full page,
        // which means the history has run out.
        if (earliest <= since ||
            readings.size() < static_cast<std::size_t>(AmbientWeatherService::kHistoryPageSize))
            break;
        // One second before the oldest reading, so the next page does not begin with it again.
        pageEnd = earliest.addSecs(-1);
        m_sleep(std::chrono::seconds(1));
    }
    return added;
}

} // namespace vd
