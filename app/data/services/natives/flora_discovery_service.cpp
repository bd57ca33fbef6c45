/*
 * Asks FloraAPI for plants and turns each answer into FloraNativePlant values or an error the user
 * can read. Both public calls check their argument, send through get, and then switch on the
 * status: 200 is decoded and parsed, while the other statuses become a FloraDiscoveryException.
 * The parsers accept several response shapes, and when none fits, the message names the keys that
 * were found.
 */
#include "data/services/natives/flora_discovery_service.h"

#include <QStringList>

namespace vd {

namespace {

using Json = nlohmann::ordered_json;

// The message in readPlantList spells out 240 as well, so the two must change together.
constexpr int kExcerptLength = 240;

QString rateLimited() {
    return QStringLiteral("FloraAPI rate limit hit (50/day on free tier). Try again tomorrow.");
}

// " Server said: " and the body's first 240 characters; nothing for an empty body.
QString serverExcerpt(const HttpResponse& response) {
    const QString text = response.text();
    if (text.isEmpty())
        return {};
    const QString cut = text.size() > kExcerptLength ? text.left(kExcerptLength) + QStringLiteral("…") : text;
    return QStringLiteral(" Server said: ") + cut;
}

// The object type keeps its members in the order received, so the message lists them as the server
// sent them, such as [id, name]. The argument must be an object, since it.key() throws for an
// array.
QString keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A body that is not JSON is the client's badBody, the same as any other service's.
Json decode(const HttpResponse& response) {
    try {
        return Json::parse(response.body.constData(), response.body.constData() + response.body.size());
    } catch (const Json::parse_error&) {
        // Keeps the HTTP status, which the parse error does not know.
        throw HttpError(HttpError::Kind::badBody,
                        QStringLiteral("FloraAPI answered something that is not JSON"), response.status);
    }
}

QString otherStatus(const HttpResponse& response) {
    return QStringLiteral("FloraAPI returned %1.").arg(response.status) + serverExcerpt(response);
}

// Finds the list in a bare array or under the first of the known keys that holds an array. A key
// with another type is passed over: {"data": {}, "results": []} gives results. The pointer leads
// into root, so it is valid only as long as root is; null means no list was found.
const Json* plantArray(const Json& root) {
    if (root.is_array())
        return &root;
    if (!root.is_object())
        return nullptr;
    for (const char* key :
         {"data", "results", "plants", "items", "list", "hits", "records", "flora", "species"}) {
        const auto it = root.find(key);
        if (it != root.end() && it->is_array())
            return &*it;
    }
    return nullptr;
}

// Tells an empty result from an unreadable one. An empty array returns an empty list, but rows
// that all lack a name are an error.
std::vector<FloraNativePlant> readPlantList(const Json& root, const HttpResponse& response) {
    const Json* array = plantArray(root);
    if (!array) {
        const QString shape = root.is_object()
                                  ? QStringLiteral("top-level keys: ") + keysOf(root)
                                  : QStringLiteral("response was a ") + QString::fromLatin1(root.type_name());
        throw FloraDiscoveryException(QStringLiteral("Couldn't find a plant list in FloraAPI response. ") +
                                      shape + QStringLiteral(". First 240 chars: ") +
                                      response.text().left(kExcerptLength));
    }
    std::vector<FloraNativePlant> plants;
    const Json* firstObject = nullptr;
    for (const Json& element : *array) {
        if (!element.is_object())
            continue;
        // Kept for the error message below, as a sample of what the rows look like.
        if (!firstObject)
            firstObject = &element;
        // A row without a usable name is skipped without notice as long as another row can be
        // read.
        if (auto plant = FloraNativePlant::fromJson(element))
            plants.push_back(std::move(*plant));
    }
    if (plants.empty() && firstObject)
        throw FloraDiscoveryException(
            QStringLiteral("FloraAPI returned %1 row(s) but none had a recognizable common name. Row keys: ")
                .arg(array->size()) +
            keysOf(*firstObject) + QLatin1Char('.'));
    return plants;
}

} // namespace

std::optional<QString> floweringSeasonToApi(std::optional<FloweringSeason> season) {
    if (!season)
        return std::nullopt;
    switch (*season) {
    case FloweringSeason::spring:
        return QStringLiteral("Spring");
    case FloweringSeason::summer:
        return QStringLiteral("Summer");
    case FloweringSeason::fall:
        return QStringLiteral("Fall");
    case FloweringSeason::winter:
        return QStringLiteral("Winter");
    }
    // The switch covers every enumerator; this is reached only by a value outside the enum.
    return std::nullopt;
}

std::optional<QString> habitBucketToApi(std::optional<HabitBucket> habit) {
    if (!habit)
        return std::nullopt;
    switch (*habit) {
    case HabitBucket::tree:
        return QStringLiteral("Tree");
    case HabitBucket::shrub:
        return QStringLiteral("Shrub");
    case HabitBucket::vine:
        return QStringLiteral("Vine");
    case HabitBucket::grass:
        // The service's words differ from the enum's here: grass is sent as "Graminoid", forb as
        // "Forb/herb".
        return QStringLiteral("Graminoid");
    case HabitBucket::forb:
        return QStringLiteral("Forb/herb");
    }
    return std::nullopt;
}

FloraDiscoveryService::FloraDiscoveryService(QString key)
    : m_key(std::move(key))
    , m_client(clientOptions()) {}

// The policy lets error statuses come back as responses, which the switches in nativesForState and
// speciesDetail rely on to word 401, 404 or 429 themselves. Times are in milliseconds, and the
// deadline of 60 seconds exceeds the connect and receive limits together (37 seconds).
HttpClientOptions FloraDiscoveryService::clientOptions() {
    // A state's list of 500 plants runs to a few megabytes.
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.floraapi.com/v1"),
            .connectTimeoutMs = 12000,
            .receiveTimeoutMs = 25000,
            .deadlineMs = 60000,
            .accept = {},
            .sendUserAgent = false,
            .maxBodyBytes = 8 * 1024 * 1024,
            .statuses = StatusPolicy::anyBelow600()};
}

HttpResponse FloraDiscoveryService::get(const QString& path, const HttpQuery& query) const {
    HttpRequest request;
    request.path = path;
    request.query = query;
    // The key is added here for both calls, so it stays out of path and query.
    request.headers = {{"Authorization", "Bearer " + m_key.toUtf8()}};
    return m_client.send(request);
}

std::vector<FloraNativePlant>
FloraDiscoveryService::nativesForState(const QString& state, const std::optional<QString>& floweringSeason,
                                       const std::optional<QString>& plantHabit) const {
    // Only the length is checked, not whether such a state exists. Lower case is accepted and
    // raised below: "ca" is sent as "CA".
    if (state.size() != 2)
        throw std::invalid_argument(
            (QStringLiteral("state must be a two-letter US abbreviation, got \"") + state + QLatin1Char('"'))
                .toStdString());
    HttpQuery query{{QStringLiteral("state"), state.toUpper()},
                    {QStringLiteral("native_only"), QStringLiteral("True")},
                    {QStringLiteral("limit"), QStringLiteral("500")}};
    // A filter that is not set is left out of the query rather than sent empty.
    if (floweringSeason)
        query.append({QStringLiteral("flowering_season"), *floweringSeason});
    if (plantHabit)
        query.append({QStringLiteral("plant_habit"), *plantHabit});
    const HttpResponse response = get(QStringLiteral("/search/"), query);
    switch (response.status) {
    case 200:
        // A 200 without a body has nothing to parse and falls through to the general message,
        // "FloraAPI returned 200."
        if (response.body.isEmpty())
            break;
        // The decoded JSON is a temporary that lives until the call returns, so the pointers
        // readPlantList takes into it stay valid, and the plants hold their own values.
        return readPlantList(decode(response), response);
    case 401:
    case 403:
        throw FloraDiscoveryException(
            QStringLiteral("FloraAPI rejected your key (%1).").arg(response.status) +
            serverExcerpt(response) +
            QStringLiteral(" Check the key in Settings → API keys, and verify your account has access to the "
                           "/search endpoint (some plans only include /plants)."));
    case 404:
        throw FloraDiscoveryException(
            QStringLiteral("FloraAPI returned 404 for /search.") + serverExcerpt(response) +
            QStringLiteral(" The discovery endpoint may not be available on your plan."));
    case 429:
        // The fixed text replaces the server's own words, which are not quoted for this status.
        throw FloraDiscoveryException(rateLimited());
    default:
        break;
    }
    throw FloraDiscoveryException(otherStatus(response));
}

FloraNativePlant FloraDiscoveryService::speciesDetail(const QString& identifier) const {
    // Without this check a blank identifier would ask for /species/ itself instead of one record.
    if (identifier.trimmed().isEmpty())
        throw std::invalid_argument("identifier must be a species id or USDA symbol");
    const HttpResponse response = get(QStringLiteral("/species/") + HttpClient::segment(identifier), {});
    switch (response.status) {
    case 200: {
        if (response.body.isEmpty())
            break;
        const Json root = decode(response);
        if (!root.is_object())
            throw FloraDiscoveryException(
                QStringLiteral("FloraAPI returned a non-object response for /species/") + identifier);
        // The value sits inside the optional, so without std::move it would be copied. It is empty
        // when the record has neither a common nor a scientific name.
        if (auto plant = FloraNativePlant::fromJson(root))
            return std::move(*plant);
        throw FloraDiscoveryException(QStringLiteral("Couldn't parse species detail. Keys: ") + keysOf(root));
    }
    case 401:
    case 403:
        throw FloraDiscoveryException(
            QStringLiteral("FloraAPI rejected your key (%1).").arg(response.status) +
            serverExcerpt(response));
    case 404:
        throw FloraDiscoveryException(QStringLiteral("FloraAPI has no record for \"") + identifier +
                                      QStringLiteral("\".") + serverExcerpt(response));
    case 429:
        throw FloraDiscoveryException(rateLimited());
    default:
        break;
    }
    throw FloraDiscoveryException(otherStatus(response));
}

} // namespace vd
