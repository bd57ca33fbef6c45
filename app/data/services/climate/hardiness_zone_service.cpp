#include "data/services/climate/hardiness_zone_service.h"

#include "data/db/garden_database.h"
#include "data/services/climate/json_text.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vd {

namespace {

constexpr int kRateLimited = 429;

HttpClient plantDataClient(const char* service, const char* base) {
    return HttpClient({.service = QString::fromLatin1(service),
                       .defaultBaseUrl = QString::fromLatin1(base),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 10000,
                       .maxBodyBytes = 1024 * 1024, // one small JSON answer
                       .statuses = StatusPolicy::anyBelow600()});
}

// The answer's body when it is a usable 200; a 429 raises.
std::optional<QByteArray> usableBody(const HttpResponse& response, const char* service) {
    if (response.status == kRateLimited)
        throw ZoneLookupRateLimited(QString::fromLatin1(service));
    if (!response.isOk())
        return std::nullopt;
    return response.body;
}

std::optional<ZoneRange> rangeOf(const QJsonObject& object, const char* minKey, const char* maxKey) {
    ZoneRange range{jsonText(object.value(QLatin1String(minKey))),
                    jsonText(object.value(QLatin1String(maxKey)))};
    if (!range.min && !range.max)
        return std::nullopt;
    return range;
}

bool usableKey(const std::optional<QString>& key) {
    return key && !key->isEmpty();
}

} // namespace

HardinessZoneService::HardinessZoneService()
    : HardinessZoneService(plantDataClient(kFloraService, "https://floraapi.com/v1"),
                           plantDataClient(kPerenualService, "https://perenual.com/api")) {}

HardinessZoneService::HardinessZoneService(HttpClient flora, HttpClient perenual)
    : m_flora(std::move(flora))
    , m_perenual(std::move(perenual)) {}

std::optional<ZoneRange> HardinessZoneService::floraLookup(const QString& name, const QString& key) const {
    const auto search =
        usableBody(m_flora.get(QStringLiteral("/plants/"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("api_key"), key}}),
                   "floraapi");
    if (!search)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*search);
    QJsonValue candidates;
    if (doc.isObject()) {
        candidates = doc.object().value(QLatin1String("results"));
        if (candidates.isUndefined() || candidates.isNull())
            candidates = doc.object().value(QLatin1String("data"));
    } else if (doc.isArray()) {
        candidates = doc.array();
    }
    if (!candidates.isArray() || candidates.toArray().isEmpty() || !candidates.toArray().first().isObject())
        return std::nullopt;
    const QJsonObject first = candidates.toArray().first().toObject();
    auto id = jsonText(first.value(QLatin1String("id")));
    if (!id)
        id = jsonText(first.value(QLatin1String("usda_symbol")));
    if (!id)
        return std::nullopt;

    const auto species =
        usableBody(m_flora.get(QStringLiteral("/species/") + HttpClient::segment(*id) + QStringLiteral("/"),
                               {{QStringLiteral("api_key"), key}}),
                   "floraapi");
    if (!species)
        return std::nullopt;
    const QJsonDocument detail = QJsonDocument::fromJson(*species);
    if (!detail.isObject())
        return std::nullopt;
    return rangeOf(detail.object(), "hardiness_zone_min", "hardiness_zone_max");
}

std::optional<ZoneRange> HardinessZoneService::perenualLookup(const QString& name, const QString& key) const {
    const auto body = usableBody(m_perenual.get(QStringLiteral("/species-list"),
                                                {{QStringLiteral("key"), key}, {QStringLiteral("q"), name}}),
                                 "perenual");
    if (!body)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonArray data = doc.object().value(QLatin1String("data")).toArray();
    if (data.isEmpty() || !data.first().isObject())
        return std::nullopt;
    const QJsonValue hardiness = data.first().toObject().value(QLatin1String("hardiness"));
    if (!hardiness.isObject())
        return std::nullopt;
    return rangeOf(hardiness.toObject(), "min", "max");
}

std::optional<ZoneRange> HardinessZoneService::lookupZones(const std::optional<QString>& commonName,
                                                           const std::optional<QString>& floraApiKey,
                                                           const std::optional<QString>& latinName,
                                                           const std::optional<QString>& perenualKey) const {
    if (!commonName && !latinName)
        return std::nullopt;
    const QString name = latinName ? *latinName : *commonName;
    // A rate limit leaves at once; every other failure of one service lets the next one try.
    const auto attempt = [&](auto lookup) -> std::optional<ZoneRange> {
        try {
            return lookup();
        } catch (const ZoneLookupRateLimited&) {
            throw;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    if (usableKey(floraApiKey))
        if (auto range = attempt([&] { return floraLookup(name, *floraApiKey); }))
            return range;
    if (usableKey(perenualKey))
        if (auto range = attempt([&] { return perenualLookup(name, *perenualKey); }))
            return range;
    return std::nullopt;
}

bool HardinessZoneService::fillZones(const std::optional<QString>& commonName, GardenDatabase& database,
                                     const std::optional<QString>& floraApiKey,
                                     const std::optional<QString>& latinName,
                                     const std::optional<QString>& perenualKey,
                                     const QString& varietyId) const {
    const auto range = lookupZones(commonName, floraApiKey, latinName, perenualKey);
    if (!range)
        return false;
    database.varieties().update(VarietiesCompanion{.hardinessZoneMin = range->min,
                                                   .hardinessZoneMax = range->max,
                                                   .updatedAt = Clock::now()},
                                QStringLiteral("\"id\" = ?"), {varietyId});
    return true;
}

} // namespace vd
