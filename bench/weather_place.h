#pragma once

// A place with a week of weather for the watering benchmarks: a garden file with the profile and
// the place "home", a local server answering the forecast (a fortnight of 4.5 mm a day around
// today) and refusing the climate archive, and station samples every five minutes for a week.
#include "data/db/garden_database.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "platform/service_settings.h"
#include "support/local_http_server.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vd::bench {

struct WeatherPlace {
    static constexpr double kLat = 44.47, kLon = -73.21;
    static constexpr int kSamplesPerDay = 288;

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    test::LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> forecast =
        server.serve(QString::fromLatin1(OpenMeteoCurrentService::kService), QStringLiteral("/v1"));
    std::unique_ptr<ScopedServiceOverride> archive =
        server.serve(QStringLiteral("openMeteoArchive"), QStringLiteral("/a1"));
    const QDateTime now = QDateTime::currentDateTime();

    WeatherPlace() {
        QStringList times, et;
        for (int d = -7; d <= 6; ++d) {
            times << u'"' + now.date().addDays(d).toString(Qt::ISODate) + u'"';
            et << QStringLiteral("4.5");
        }
        server.on(QStringLiteral("/v1/forecast"),
                  {.body = QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2],)"
                                          R"("precipitation_sum":[%2],"temperature_2m_max":[%2]}})")
                               .arg(times.join(u','), et.join(u','))
                               .toUtf8()});
        server.on(QStringLiteral("/a1/archive"), {.status = 500});
    }

    // The profile, the place and the week of samples; call inside the caller's transaction.
    void addPlaceAndSamples() {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name, latitude, longitude) VALUES "
                                  "('p', 'Bench', ?, ?)"),
                   {kLat, kLon});
        db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, latitude, longitude) "
                                  "VALUES ('home', 'p', 'Home', ?, ?)"),
                   {kLat, kLon});
        for (int s = 0; s < 7 * kSamplesPerDay; ++s)
            db.execute(QStringLiteral("INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, "
                                      "precip_today_in, source) VALUES (?, 'home', ?, 70, 0.1, "
                                      "'ambientWeather')"),
                       {QStringLiteral("s%1").arg(s), now.toSecsSinceEpoch() - s * 300});
    }
};

} // namespace vd::bench
