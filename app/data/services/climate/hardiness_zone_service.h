#pragma once

#include "platform/http_client.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace vd {

class GardenDatabase;

// A plant-data service answered 429; `service` is "floraapi" or "perenual".
class ZoneLookupRateLimited : public std::runtime_error {
public:
    explicit ZoneLookupRateLimited(QString service)
        : std::runtime_error(("ZoneLookupRateLimited(" + service + ")").toStdString())
        , m_service(std::move(service)) {}
    const QString& service() const { return m_service; }

private:
    QString m_service{};
};

// The zone range in which a plant survives winter; at least one end is known.
struct ZoneRange {
    std::optional<QString> min{};
    std::optional<QString> max{};
    bool operator==(const ZoneRange&) const = default;
};

// Fills a variety's hardiness-zone range from FloraAPI, then Perenual. The user's keys are passed
// in by the caller (from the key store). Blocking. Every failure but a rate limit counts as
// nothing found; a 429 raises ZoneLookupRateLimited and stops at once.
class HardinessZoneService {
public:
    static constexpr const char* kFloraService = "floraApi";
    static constexpr const char* kPerenualService = "perenual";

    HardinessZoneService();
    HardinessZoneService(HttpClient flora, HttpClient perenual);

    std::optional<ZoneRange> lookupZones(const std::optional<QString>& commonName,
                                         const std::optional<QString>& floraApiKey,
                                         const std::optional<QString>& latinName,
                                         const std::optional<QString>& perenualKey) const;
    // Writes the range found onto the variety (updated_at = now); false when nothing was found.
    bool fillZones(const std::optional<QString>& commonName, GardenDatabase& database,
                   const std::optional<QString>& floraApiKey, const std::optional<QString>& latinName,
                   const std::optional<QString>& perenualKey, const QString& varietyId) const;

private:
    std::optional<ZoneRange> floraLookup(const QString& name, const QString& key) const;
    std::optional<ZoneRange> perenualLookup(const QString& name, const QString& key) const;

    HttpClient m_flora;
    HttpClient m_perenual;
};

} // namespace vd
