/*
 * Asks iNaturalist for observations, species counts, observers, places and establishment means,
 * and unpacks the JSON answers. Each request runs through m_client, then bodyObject and, where a
 * list is expected, resultsOf, which turn a wrong shape into an HttpError. What happens to an
 * error differs by method: userObservations logs it and throws it on, while the other lookups log
 * it and return none or what they have so far. An empty result from those can therefore mean
 * either a failure or no data.
 */
#include "data/services/inaturalist/inaturalist_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"
#include "data/services/inaturalist/inat_json.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

// Without noquote, qDebug would put the line in quotes and escape its special characters.
void print(const QString& line) {
    qDebug().noquote() << line;
}

// Works only inside a catch block, because std::current_exception is null elsewhere. Messages pass
// through redactSecrets before they reach the log.
QString currentError() {
    return redactSecrets(exceptionText(std::current_exception()));
}

QString number(double value) {
    return DecimalText::shortest(value);
}

QString number(std::int64_t value) {
    return QString::number(value);
}

// A blank body or a null document counts as an empty object, so callers meet missing keys rather
// than an error. An array at the top level throws.
QJsonObject bodyObject(const HttpResponse& response) {
    if (response.body.trimmed().isEmpty())
        return {};
    const QJsonDocument doc = response.json();
    if (!doc.isObject() && !doc.isNull())
        throw HttpError(HttpError::Kind::badBody, QStringLiteral("the answer is not a JSON object"),
                        response.status);
    return doc.object();
}

// A missing or null list reads as empty, which the paging loops take as the end of the data. Any
// other type throws, so a malformed answer is not mistaken for a last page.
QJsonArray resultsOf(const QJsonObject& body) {
    const QJsonValue results = body.value(QLatin1String("results"));
    if (!results.isUndefined() && !results.isNull() && !results.isArray())
        throw HttpError(HttpError::Kind::badBody, QStringLiteral("\"results\" is not a list"));
    return results.toArray();
}

} // namespace

INaturalistService::INaturalistService()
    : INaturalistService(HttpClient(defaultOptions())) {}

INaturalistService::INaturalistService(HttpClient client)
    : m_client(std::move(client)) {}

// The deadline equals the other two limits added together, 15000 + 30000 = 45000 ms, so keep the
// three in step when changing one.
HttpClientOptions INaturalistService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.inaturalist.org/v1"),
            .connectTimeoutMs = 15000,
            .receiveTimeoutMs = 30000,
            .deadlineMs = 45000,
            .accept = "application/json",
            .sendUserAgent = true,
            .maxBodyBytes = 8 * 1024 * 1024, // a full page of 200 observations with photos and taxa
            .statuses = StatusPolicy::successOnly()};
}

std::vector<InatRawObservation> INaturalistService::userObservations(bool captive, const QDate& earliest,
                                                                     const QString& login, double neLat,
                                                                     double neLng, double swLat,
                                                                     double swLng) const {
    std::vector<InatRawObservation> out;
    // Stops at the first empty or short page. With 450 matches the pages hold 200, 200 and 50, so
    // three requests are made; with 400 the third page comes back empty and ends the loop. The
    // page limit caps the result at 30 * 200 = 6000 entries.
    for (int page = 1; page <= kMaxObservationPages; ++page) {
        try {
            HttpQuery query{
                {QStringLiteral("user_login"), login},
                {QStringLiteral("swlat"), number(swLat)},
                {QStringLiteral("swlng"), number(swLng)},
                {QStringLiteral("nelat"), number(neLat)},
                {QStringLiteral("nelng"), number(neLng)},
                {QStringLiteral("d1"), earliest.toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("per_page"), QString::number(kObservationsPerPage)},
                {QStringLiteral("page"), QString::number(page)},
                {QStringLiteral("order"), QStringLiteral("desc")},
                {QStringLiteral("order_by"), QStringLiteral("observed_on")},
                {QStringLiteral("captive"), captive ? QStringLiteral("true") : QStringLiteral("false")}};
            // iNaturalist grades captive observations as casual, so this filter would remove them
            // and is added only for wild ones.
            if (!captive)
                query.append({QStringLiteral("quality_grade"), QStringLiteral("research,needs_id")});
            const QJsonArray results =
                resultsOf(bodyObject(m_client.get(QStringLiteral("/observations"), query)));
            if (results.isEmpty())
                break;
            for (const QJsonValue& entry : results)
                if (entry.isObject())
                    out.push_back(InatRawObservation::fromJson(entry.toObject()));
            // Compares the raw length of the page, including skipped entries that are not objects,
            // so a full page with odd entries does not end the paging early.
            if (results.size() < kObservationsPerPage)
                break;
        } catch (...) {
            print(QStringLiteral("iNat observations page %1 failed: %2").arg(page).arg(currentError()));
            // Rethrows the same exception, so the caller still sees the HttpError kind. A single
            // entry rejected by fromJson also ends up here and fails the whole call.
            throw;
        }
    }
    return out;
}

std::optional<std::int64_t> INaturalistService::placeSpeciesCount(std::int64_t placeId) const {
    try {
        // A page size of 0 asks for no entries, since only the total is read.
        const QJsonObject body =
            bodyObject(m_client.get(QStringLiteral("/observations/species_counts"),
                                    {{QStringLiteral("place_id"), number(placeId)},
                                     {QStringLiteral("quality_grade"), QStringLiteral("research")},
                                     {QStringLiteral("per_page"), QStringLiteral("0")}}));
        return inatLenientInt(body.value(QLatin1String("total_results")));
    } catch (...) {
        print(QStringLiteral("iNat species_counts failed for place=%1: %2").arg(placeId).arg(currentError()));
        return std::nullopt;
    }
}

std::vector<std::int64_t> INaturalistService::topObserverSpeciesCounts(std::int64_t placeId) const {
    std::vector<std::int64_t> counts;
    // Reads at most 3 * 100 = 300 observers. The order of the result is the order of the answer,
    // as nothing is sorted here.
    for (int page = 1; page <= kMaxObserverPages; ++page) {
        try {
            const QJsonArray results = resultsOf(
                bodyObject(m_client.get(QStringLiteral("/observations/observers"),
                                        {{QStringLiteral("place_id"), number(placeId)},
                                         {QStringLiteral("order_by"), QStringLiteral("species_count")},
                                         {QStringLiteral("per_page"), QString::number(kObserversPerPage)},
                                         {QStringLiteral("page"), QString::number(page)}})));
            if (results.isEmpty())
                break;
            // An entry without a readable count is left out of the list but still counts toward
            // the page length tested below.
            for (const QJsonValue& entry : results)
                if (entry.isObject())
                    if (const auto count =
                            inatLenientInt(entry.toObject().value(QLatin1String("species_count"))))
                        counts.push_back(*count);
            if (results.size() < kObserversPerPage)
                break;
        } catch (...) {
            print(QStringLiteral("iNat observers page %1 failed: %2").arg(page).arg(currentError()));
            // Leaves the loop instead of throwing: a failure on page 2 keeps the counts of page 1,
            // and one on page 1 returns an empty list.
            break;
        }
    }
    return counts;
}

std::optional<InatPlaceLookup> INaturalistService::resolvePlaces(double latitude, double longitude) const {
    // Goes from the smallest box to the largest, so the closest match wins. The search ends at the
    // first box that yields a county or a state id, even if the other is still missing.
    for (const double halfWidth : {0.05, 0.5, 2.0})
        if (auto found = _resolvePlacesAt(latitude, longitude, halfWidth))
            return found;
    print(QStringLiteral("iNat resolvePlaces: no admin places at any bbox"));
    return std::nullopt;
}

std::optional<InatPlaceLookup> INaturalistService::_resolvePlacesAt(double latitude, double longitude,
                                                                    double halfWidth) const {
    const QString delta = number(halfWidth);
    try {
        const HttpResponse response = m_client.get(
            QStringLiteral("/places/nearby"), {{QStringLiteral("nelat"), number(latitude + halfWidth)},
                                               {QStringLiteral("nelng"), number(longitude + halfWidth)},
                                               {QStringLiteral("swlat"), number(latitude - halfWidth)},
                                               {QStringLiteral("swlng"), number(longitude - halfWidth)}});
        // This endpoint answers with a map of lists under "results", so resultsOf, which insists
        // on a list, cannot be used.
        const QJsonValue results = bodyObject(response).value(QLatin1String("results"));
        if (!results.isObject()) {
            print(QStringLiteral("iNat resolvePlaces (delta=%1): no results map in response (status=%2)")
                      .arg(delta)
                      .arg(response.status));
            return std::nullopt;
        }
        const QJsonObject map = results.toObject();
        // Takes the "standard" list when it is present as an array and otherwise
        // "standard_places"; if neither is a list, there are no candidates.
        const QJsonArray candidates = map.value(QLatin1String("standard")).isArray()
                                          ? map.value(QLatin1String("standard")).toArray()
                                          : map.value(QLatin1String("standard_places")).toArray();
        InatPlaceLookup lookup;
        bool countySeen = false;
        bool stateSeen = false;
        for (const QJsonValue& value : candidates) {
            if (!value.isObject())
                continue;
            const QJsonObject place = value.toObject();
            const auto level = inatLenientInt(place.value(QLatin1String("admin_level")));
            const auto id = inatLenientInt(place.value(QLatin1String("id")));
            const auto name = inatText(place.value(QLatin1String("name")));
            // The first place of each level wins. The flags, not the ids, mark a level as taken,
            // so that id and name come from the same place even when that place has no readable
            // id. A place without a level matches neither branch.
            if (level == 20 && !countySeen) {
                countySeen = true;
                lookup.countyPlaceId = id;
                lookup.countyName = name;
            } else if (level == 10 && !stateSeen) {
                stateSeen = true;
                lookup.statePlaceId = id;
                lookup.stateName = name;
            }
        }
        const auto idText = [](const std::optional<std::int64_t>& id) {
            return id ? QString::number(*id) : QStringLiteral("null");
        };
        print(QStringLiteral("iNat resolvePlaces (delta=%1): county=%2/%3 state=%4/%5 from %6 places")
                  .arg(delta, idText(lookup.countyPlaceId),
                       lookup.countyName.value_or(QStringLiteral("null")), idText(lookup.statePlaceId),
                       lookup.stateName.value_or(QStringLiteral("null")))
                  .arg(candidates.size()));
        // A name alone is not enough. Returning none here makes resolvePlaces try the next wider
        // box.
        if (!lookup.countyPlaceId && !lookup.statePlaceId)
            return std::nullopt;
        return lookup;
    } catch (...) {
        print(QStringLiteral("iNat resolvePlaces (delta=%1) failed: %2").arg(delta, currentError()));
        return std::nullopt;
    }
}

std::optional<QString> INaturalistService::taxonEstablishment(std::int64_t taxonId,
                                                              std::int64_t placeId) const {
    try {
        const QJsonArray results = resultsOf(bodyObject(m_client.get(
            QStringLiteral("/taxa/") + number(taxonId), {{QStringLiteral("place_id"), number(placeId)}})));
        if (results.isEmpty())
            return std::nullopt;
        // Caught by the handler below, so a malformed taxon is logged and gives none, whereas an
        // empty list gives none without a log line.
        if (!results.first().isObject())
            throw HttpError(HttpError::Kind::badBody, QStringLiteral("the first taxon is not an object"));
        const QJsonObject taxon = results.first().toObject();
        // The entry for the requested place takes precedence; the listed taxa are searched only
        // when it has no text, and the first non-empty value among them is used.
        const QJsonValue atPlace = taxon.value(QLatin1String("establishment_means"));
        if (atPlace.isObject())
            if (const auto means = inatText(atPlace.toObject().value(QLatin1String("establishment_means"))))
                return means;
        for (const QJsonValue& listed : taxon.value(QLatin1String("listed_taxa")).toArray()) {
            if (!listed.isObject())
                continue;
            const auto means = inatText(listed.toObject().value(QLatin1String("establishment_means")));
            if (means && !means->isEmpty())
                return means;
        }
        return std::nullopt;
    } catch (...) {
        print(
            QStringLiteral("iNat taxon %1 establishment lookup failed: %2").arg(taxonId).arg(currentError()));
        return std::nullopt;
    }
}

} // namespace vd
