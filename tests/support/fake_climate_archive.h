/*
 * Serves made-up climates over real HTTP, so the frost-date code under test runs its own request
 * and parsing path. A test registers climates with add(); the archive handler turns each request's
 * coordinates back into the same kind of key, looks the climate up and has a JSON body generated
 * for the years asked. The table is shared between add() and the handler under one mutex.
 */
#pragma once

#include "data/services/climate/frost_date_service.h"
#include "support/local_http_server.h"
#include "synthetic/synthetic_climate_archive.h"

#include <QHash>
#include <QMutex>

namespace vd::test {

// The Open-Meteo archive and forecast on 127.0.0.1: answers /v1/archive with a synthetic ten
// years for the climate registered at the request's coordinates (rounded as the service rounds
// them), 404 elsewhere, and /v1/forecast with a time-zone name. Clears the frost-date caches on
// both ends, so each test starts cold.
class FakeClimateArchive {
public:
    FakeClimateArchive() {
        FrostDateService::clearCaches();
        server.handle(QStringLiteral("/v1/archive"),
                      [this](const LocalHttpServer::Request& r) { return archive(r); });
        server.on(QStringLiteral("/v1/forecast"), {.body = R"({"latitude":1,"timezone":"Europe/Berlin"})"});
    }
    ~FakeClimateArchive() { FrostDateService::clearCaches(); }

    void add(double latitude, double longitude, const synthetic::Climate& climate) {
        QMutexLocker lock(&m_mutex);
        // Two places that round to the same key share one entry, and the later climate replaces
        // the earlier.
        m_climates.insert(FrostDateService::coordinateKey(latitude, longitude), climate);
    }
    int archiveRequests() const { return server.count(QStringLiteral("/v1/archive")); }

    LocalHttpServer server;

private:
    LocalHttpServer::Route archive(const LocalHttpServer::Request& request) {
        const double latitude = request.query.queryItemValue(QStringLiteral("latitude")).toDouble();
        const double longitude = request.query.queryItemValue(QStringLiteral("longitude")).toDouble();
        const QString daily = request.query.queryItemValue(QStringLiteral("daily"));
        // Just the year of each date counts: `2015-03-01` gives 2015, and a missing date gives 0.
        const int first = request.query.queryItemValue(QStringLiteral("start_date")).left(4).toInt();
        const int last = request.query.queryItemValue(QStringLiteral("end_date")).left(4).toInt();
        std::optional<synthetic::Climate> climate;
        {
            // The climate is copied out under the lock and the body is built after its release, so
            // add() never waits for the generator.
            QMutexLocker lock(&m_mutex);
            const auto it = m_climates.constFind(FrostDateService::coordinateKey(latitude, longitude));
            if (it != m_climates.constEnd())
                climate = *it;
        }
        if (!climate)
            return {.status = 404, .body = R"({"error":true})"};
        // The body follows the request: with `daily=temperature_2m_min` and no `hourly` item,
        // dailyMin alone is true.
        return {.body =
                    synthetic::archiveBody(*climate, first, last,
                                           {.dailyMin = daily.contains(QLatin1String("temperature_2m_min")),
                                            .dailyMax = daily.contains(QLatin1String("temperature_2m_max")),
                                            .hourly = request.query.hasQueryItem(QStringLiteral("hourly"))})};
    }

    // Has to stay below `server`, whose serve() this initializer calls.
    std::unique_ptr<ScopedServiceOverride> m_archiveScope =
        server.serve(QString::fromLatin1(FrostDateService::kArchiveService), QStringLiteral("/v1"));
    std::unique_ptr<ScopedServiceOverride> m_forecastScope =
        server.serve(QString::fromLatin1(FrostDateService::kForecastService), QStringLiteral("/v1"));
    QMutex m_mutex;
    QHash<QString, synthetic::Climate> m_climates;
};

} // namespace vd::test
