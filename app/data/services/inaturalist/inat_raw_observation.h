#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// One observation as the iNaturalist observations list gives it.
struct InatRawObservation {
    std::int64_t observationId = 0;
    std::int64_t taxonId = 0; // 0 without a taxon
    QString scientificName;   // "(unknown)" without one
    std::optional<QString> preferredCommonName;
    std::optional<QString> iconicTaxonName; // "Plantae", "Insecta", "Aves", ...
    std::optional<QDateTime> observedOn;
    std::optional<double> latitude;
    std::optional<double> longitude;
    bool obscured = false;
    bool captive = false;
    std::optional<QString> photoUrl;

    // Throws HttpError (badBody) for an entry of the wrong shape: an "id" that is not a number, a
    // "location" part that is not a number, a "taxon", "geojson" or "photos" of the wrong type.
    static InatRawObservation fromJson(const QJsonObject& entry);

    bool operator==(const InatRawObservation&) const = default;
};

} // namespace vd
