#pragma once

#include "data/services/climate/zone_service.h"
#include "data/services/locations/geocoding_service.h"
#include "support/fake_climate_archive.h"
#include "support/local_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace vd::test {

// The outside services a place look-up asks, on 127.0.0.1: the geocoder (/search, /reverse),
// the US ZIP-to-zone service (/<zip>.json) and the climate archive (see FakeClimateArchive).
// Without an answer registered the geocoder finds nothing and the ZIP service knows no zone.
class FakePlaceServices {
public:
    struct Hit {
        double latitude = 0;
        double longitude = 0;
        QString name{};
        std::optional<QString> postcode{};
        std::optional<QString> countryCode{}; // lower case, as the geocoder sends it
        std::optional<QString> city{};
    };

    static QByteArray json(const Hit& hit) {
        QJsonObject address;
        if (hit.postcode)
            address.insert(QStringLiteral("postcode"), *hit.postcode);
        if (hit.countryCode)
            address.insert(QStringLiteral("country_code"), *hit.countryCode);
        if (hit.city)
            address.insert(QStringLiteral("city"), *hit.city);
        QJsonObject object{{QStringLiteral("lat"), QString::number(hit.latitude, 'f', 6)},
                           {QStringLiteral("lon"), QString::number(hit.longitude, 'f', 6)},
                           {QStringLiteral("display_name"), hit.name},
                           {QStringLiteral("address"), address}};
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    void search(const Hit& hit) { places.on(QStringLiteral("/search"), {.body = "[" + json(hit) + "]"}); }
    void searchFindsNothing() { places.on(QStringLiteral("/search"), {.body = "[]"}); }
    void reverse(const Hit& hit) { places.on(QStringLiteral("/reverse"), {.body = json(hit)}); }
    void zip(const QString& zip, const QString& zone) {
        places.on(QStringLiteral("/") + zip + QStringLiteral(".json"),
                  {.body = QByteArray(R"({"zone":")") + zone.toUtf8() + "\"}"});
    }
    // Every request to the geocoder fails as if the network were down.
    void geocoderOffline() { m_geocoderScope.reset(); }

    int searches() const { return places.count(QStringLiteral("/search")); }
    int reverses() const { return places.count(QStringLiteral("/reverse")); }
    int zipRequests() const {
        int n = 0;
        for (const auto& r : places.requests())
            n += r.path.endsWith(QLatin1String(".json")) ? 1 : 0;
        return n;
    }

    FakeClimateArchive climate;
    LocalHttpServer places;

private:
    std::unique_ptr<ScopedServiceOverride> m_geocoderScope =
        places.serve(QString::fromLatin1(GeocodingService::kService));
    std::unique_ptr<ScopedServiceOverride> m_zipScope =
        places.serve(QString::fromLatin1(ZoneService::kService));
};

} // namespace vd::test
