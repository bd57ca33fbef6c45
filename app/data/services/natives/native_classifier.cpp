/*
 * Decides whether plants are native to the user's area by asking iNaturalist, then Trefle, then
 * FloraAPI, and stops at the first clear verdict. Both public paths, the run over all pending
 * plantings and the single lookup, go through _outcomeFor, which adds a retry with the genus and
 * turns exceptions into an outcome, and then apply the hybrid rule. The run writes verdicts to the
 * plantings; the single lookup only returns one. State and country places are read once per
 * instance, so the state place must be in the database before the first lookup. An httpError
 * outcome means "no answer" and is kept apart from "not found" and "no distribution", which are
 * answers.
 */
#include "data/services/natives/native_classifier.h"

#include "data/db/garden_database.h"
#include "data/helpers/redact_secrets.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/services/inaturalist/inat_json.h"
#include "data/tables/crops_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <array>

namespace vd {

namespace {

// The terms are lower case and compared as whole strings, so the text must be lower-cased before
// isOneOf() sees it.
constexpr std::array kNativeTerms{"native", "endemic"};
constexpr std::array kIntroducedTerms{"introduced", "invasive", "naturalised", "naturalized",
                                      "introduced_invasive"};

template <std::size_t N> bool isOneOf(const QString& lowered, const std::array<const char*, N>& terms) {
    for (const char* term : terms)
        if (lowered == QLatin1String(term))
            return true;
    return false;
}

// A malformed answer is raised as an HttpError, so it takes the same way out as a failed request
// and counts as unanswered rather than as "not found".
[[noreturn]] void wrongShape(const QString& what) {
    throw HttpError(HttpError::Kind::badBody, what);
}

QJsonObject objectBody(const HttpResponse& response) {
    const QJsonDocument doc = response.json();
    if (!doc.isObject())
        wrongShape(QStringLiteral("the answer is not a JSON object"));
    return doc.object();
}

// The first element of "results" when it is an object; none for a missing or empty list.
std::optional<QJsonObject> firstResult(const QJsonObject& body) {
    // toArray() turns a missing or non-list value into an empty list, so both read as "no result".
    const QJsonArray results = body.value(QLatin1String("results")).toArray();
    if (results.isEmpty())
        return std::nullopt;
    if (!results.first().isObject())
        wrongShape(QStringLiteral("the first result is not an object"));
    return results.first().toObject();
}

// A missing word and an unknown one both give noDistribution, which lets the caller go on to other
// evidence. "Endemic" gives native with the establishment "endemic"; "Naturalised" gives not
// native.
NativeOutcome fromEstablishment(const std::optional<QString>& means) {
    if (!means)
        return NativeOutcome::of(NativeOutcomeKind::noDistribution);
    const QString lowered = means->toLower();
    if (isOneOf(lowered, kNativeTerms))
        return NativeOutcome::classified(true, NativeSource::inaturalist, lowered);
    if (isOneOf(lowered, kIntroducedTerms))
        return NativeOutcome::classified(false, NativeSource::inaturalist, lowered);
    return NativeOutcome::of(NativeOutcomeKind::noDistribution);
}

// True for the place itself and for places inside it. With placeId 14, an entry for place 300 with
// ancestors 1 and 14 matches, but one for place 1 with the single ancestor 1 does not: a country
// listing says nothing about one state.
bool placeMatches(const QJsonObject& place, std::int64_t placeId) {
    if (inatNumberInt(place.value(QLatin1String("id"))) == placeId)
        return true;
    for (const QJsonValue& ancestor : place.value(QLatin1String("ancestor_place_ids")).toArray())
        if (inatNumberInt(ancestor) == placeId)
            return true;
    return false;
}

// A hybrid that came out native is not counted as native: it was bred, not found.
NativeOutcome demoteHybrid(NativeOutcome outcome, bool hybrid) {
    // Only a native verdict is changed. The source is kept, but the establishment word is dropped
    // because "native" would contradict the new flag. Other outcomes pass through untouched.
    if (hybrid && outcome.isClassified() && outcome.native == true)
        return NativeOutcome::classified(false, outcome.source.value_or(NativeSource::inaturalist),
                                         std::nullopt);
    return outcome;
}

// A name without a space is already a bare genus, and asking again would repeat the same query. An
// httpError is not retried either, since it says nothing about the plant.
bool worthGenusTry(const NativeOutcome& outcome, bool hybrid, const QString& query) {
    return !hybrid &&
           (outcome.kind == NativeOutcomeKind::notFound ||
            outcome.kind == NativeOutcomeKind::noDistribution) &&
           query.contains(QLatin1Char(' '));
}

// The order of the list is the order of preference; blank entries are skipped and the winner is
// trimmed.
std::optional<QString> firstNonEmpty(std::initializer_list<std::optional<QString>> names) {
    for (const auto& name : names)
        if (name && !name->trimmed().isEmpty())
            return name->trimmed();
    return std::nullopt;
}

} // namespace

NativeClassifier::NativeClassifier(GardenDatabase& db, QString trefleToken,
                                   std::optional<QString> floraapiKey, QString userCountry)
    : m_db(db)
    , m_trefleToken(std::move(trefleToken))
    , m_floraKey(std::move(floraapiKey))
    , m_userCountry(std::move(userCountry))
    , m_inat(HttpClient(inatOptions()))
    , m_trefle(HttpClient(trefleOptions()))
    , m_flora(HttpClient(floraOptions())) {}

// objectBody() does not look at the status, so the iNaturalist calls rely on the successOnly
// policy to let nothing but successful answers through to it.
HttpClientOptions NativeClassifier::inatOptions() {
    return {.service = QString::fromLatin1(kInatService),
            .defaultBaseUrl = QStringLiteral("https://api.inaturalist.org/v1"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 15000,
            .deadlineMs = 30000,
            .accept = "application/json",
            .sendUserAgent = true,
            .statuses = StatusPolicy::successOnly()};
}

// Error statuses must arrive as ordinary responses here, because _selfTestTrefle() tells 401, 403
// and 429 apart by their number.
HttpClientOptions NativeClassifier::trefleOptions() {
    return {.service = QString::fromLatin1(kTrefleService),
            .defaultBaseUrl = QStringLiteral("https://trefle.io/api/v1"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 15000,
            .deadlineMs = 30000,
            .accept = {},
            .sendUserAgent = false,
            .statuses = StatusPolicy::anyBelow600()};
}

// As with Trefle, error statuses come back as responses; _classifyViaFloraApi() checks isOk()
// itself.
HttpClientOptions NativeClassifier::floraOptions() {
    return {.service = QString::fromLatin1(kFloraService),
            .defaultBaseUrl = QStringLiteral("https://api.floraapi.com/v1"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 15000,
            .deadlineMs = 30000,
            .accept = {},
            .sendUserAgent = false,
            .statuses = StatusPolicy::anyBelow600()};
}

bool NativeClassifier::_looksHybrid(const QString& name) {
    // An x counts only when it stands alone: "Mentha x piperita" and "X Cuprocyparis" match,
    // "Phlox" and "Oxalis" do not.
    static const QRegularExpression loneX(QStringLiteral("(?:^|\\s)[xX](?:\\s|$)"));
    // U+00D7 is the multiplication sign. It counts anywhere in the name, even attached to a word
    // as in "×Cuprocyparis".
    return name.contains(QChar(0x00D7)) || loneX.match(name).hasMatch();
}

void NativeClassifier::resolveUserCountry() {
    if (m_countryResolved)
        return;
    // Set before the lookup, so a failed request is not repeated for every planting: an instance
    // tries once and then works with what it has.
    m_countryResolved = true;
    if (const auto state = InatSyncStateRepository(m_db).forActiveProperty())
        m_statePlaceId = state->statePlaceId;
    // The country is found through the state's ancestors, so without a state place neither is
    // known and the place names have to serve.
    if (!m_statePlaceId)
        return;
    try {
        const auto result = firstResult(
            objectBody(m_inat.get(QStringLiteral("/places/") + QString::number(*m_statePlaceId))));
        if (!result)
            return;
        for (const QJsonValue& ancestor : result->value(QLatin1String("ancestors")).toArray()) {
            if (!ancestor.isObject())
                continue;
            const QJsonObject place = ancestor.toObject();
            // Level 0 marks the country among the state's ancestors; its id lets isDomestic()
            // compare ids instead of names.
            if (inatLenientInt(place.value(QLatin1String("admin_level"))) == 0) {
                m_countryPlaceId = inatNumberInt(place.value(QLatin1String("id")));
                return;
            }
        }
    } catch (...) {
        // Without the country the place names decide what is domestic.
    }
}

// Works from the most specific evidence to the least: find the taxon, ask for its status in the
// user's state, then search its listings in other places. Any exception inside the try, malformed
// answers included, becomes httpError, so _classify() can still turn to the other services.
NativeOutcome NativeClassifier::_classifyViaInat(const QString& query) {
    resolveUserCountry();
    try {
        // One result is requested, and this top hit is taken as the plant. The rank filter admits
        // genera, which the genus retry in _outcomeFor() needs.
        const auto found = firstResult(objectBody(
            m_inat.get(QStringLiteral("/taxa"),
                       {{QStringLiteral("q"), query},
                        {QStringLiteral("rank"), QStringLiteral("species,subspecies,variety,genus")},
                        {QStringLiteral("is_active"), QStringLiteral("true")},
                        {QStringLiteral("per_page"), QStringLiteral("1")}})));
        if (!found || found->value(QLatin1String("id")).isNull() ||
            found->value(QLatin1String("id")).isUndefined())
            return NativeOutcome::of(NativeOutcomeKind::notFound);
        const QJsonValue idValue = found->value(QLatin1String("id"));
        // JSON numbers arrive as doubles, so a fractional id has to be turned down before the
        // conversion below is dereferenced.
        if (!idValue.isDouble() || idValue.toDouble() != std::floor(idValue.toDouble()))
            wrongShape(QStringLiteral("the taxon id is not an integer"));
        const QString taxonPath = QStringLiteral("/taxa/") + QString::number(*inatNumberInt(idValue));

        if (m_statePlaceId) {
            const auto atState = firstResult(objectBody(
                m_inat.get(taxonPath, {{QStringLiteral("place_id"), QString::number(*m_statePlaceId)}})));
            std::optional<QString> means;
            if (atState) {
                // With a place_id, establishment_means is an object that holds the word under the
                // same name again; in the listings further down the word sits directly in the
                // entry. Any other shape leaves `means` empty.
                const QJsonValue value = atState->value(QLatin1String("establishment_means"));
                if (value.isObject())
                    means = inatText(value.toObject().value(QLatin1String("establishment_means")));
            }
            // Only a clear verdict ends the search; a missing or unknown word falls through to the
            // listings.
            if (const auto outcome = fromEstablishment(means); outcome.isClassified())
                return outcome;
        }

        // The taxon is requested again without a place, this time for its listings. Entries that
        // are not objects are skipped rather than treated as errors.
        std::vector<QJsonObject> listed;
        if (const auto taxon = firstResult(objectBody(m_inat.get(taxonPath))))
            for (const QJsonValue& entry : taxon->value(QLatin1String("listed_taxa")).toArray())
                if (entry.isObject())
                    listed.push_back(entry.toObject());

        const auto meansOf = [](const QJsonObject& entry) {
            return inatText(entry.value(QLatin1String("establishment_means")));
        };
        // Without a known state place no entry is regional, so the native loop below finds
        // nothing.
        const auto isRegional = [&](const QJsonObject& entry) {
            const QJsonValue place = entry.value(QLatin1String("place"));
            return m_statePlaceId && place.isObject() && placeMatches(place.toObject(), *m_statePlaceId);
        };
        // Once the country's place id is known, ids alone decide. Otherwise the display name does:
        // for "US", both "Oregon, US" and plain "United States" count as domestic.
        const auto isDomestic = [&](const QJsonObject& entry) {
            const QJsonValue place = entry.value(QLatin1String("place"));
            if (!place.isObject())
                return false;
            if (m_countryPlaceId && placeMatches(place.toObject(), *m_countryPlaceId))
                return true;
            if (m_countryPlaceId)
                return false;
            const QString display = place.toObject().value(QLatin1String("display_name")).toString();
            if (display.endsWith(QStringLiteral(", ") + m_userCountry))
                return true;
            return m_userCountry == QLatin1String("US") && display == QLatin1String("United States");
        };
        // A native listing counts only inside the user's state, since a plant native elsewhere in
        // the country may be foreign here. This loop runs to its end before the next begins, so a
        // native listing in the state wins over an introduced one whatever their order in the
        // answer.
        for (const QJsonObject& entry : listed)
            if (const auto means = meansOf(entry);
                means && isRegional(entry) && isOneOf(means->toLower(), kNativeTerms))
                return NativeOutcome::classified(true, NativeSource::inaturalist, means->toLower());
        // An introduced listing counts anywhere in the country, so one for another state is enough
        // when the loop above found nothing.
        for (const QJsonObject& entry : listed)
            if (const auto means = meansOf(entry);
                means && isDomestic(entry) && isOneOf(means->toLower(), kIntroducedTerms))
                return NativeOutcome::classified(false, NativeSource::inaturalist, means->toLower());
        // The taxon exists, but no listing settled the question. _classify() can still consult the
        // other services.
        return NativeOutcome::of(NativeOutcomeKind::noDistribution);
    } catch (...) {
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    }
}

// Needs two requests, because the distribution is read from the plant's detail answer and the
// search supplies only its id. A bad status is returned as httpError and lets _classify() go on,
// while an exception ends the lookup in _outcomeFor().
NativeOutcome NativeClassifier::_classifyViaTrefle(const QString& query) {
    const HttpResponse search =
        m_trefle.get(QStringLiteral("/plants/search"),
                     {{QStringLiteral("q"), query}, {QStringLiteral("token"), m_trefleToken}});
    if (!search.isOk())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    const QJsonDocument found = search.json();
    if (!found.isObject())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    const QJsonValue data = found.object().value(QLatin1String("data"));
    if (!data.isArray() || data.toArray().isEmpty() || !data.toArray().first().isObject())
        return NativeOutcome::of(NativeOutcomeKind::notFound);
    const QJsonValue id = data.toArray().first().toObject().value(QLatin1String("id"));
    if (id.isNull() || id.isUndefined())
        return NativeOutcome::of(NativeOutcomeKind::notFound);
    // The id may come as a number or as text; both are turned into text for the path.
    const QString idText = id.isDouble() ? QString::number(*inatNumberInt(id)) : id.toString();

    const HttpResponse plant = m_trefle.get(QStringLiteral("/plants/") + HttpClient::segment(idText),
                                            {{QStringLiteral("token"), m_trefleToken}});
    if (!plant.isOk())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    const QJsonDocument detail = plant.json();
    if (!detail.isObject())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    // toObject() gives an empty object for a missing level, so a gap anywhere in this chain ends
    // as an undefined value and is caught by the array test below.
    const QJsonValue native = detail.object()
                                  .value(QLatin1String("data"))
                                  .toObject()
                                  .value(QLatin1String("distributions"))
                                  .toObject()
                                  .value(QLatin1String("native"));
    if (!native.isArray())
        return NativeOutcome::of(NativeOutcomeKind::noDistribution);
    QStringList names;
    for (const QJsonValue& place : native.toArray())
        names << (place.isObject() ? place.toObject().value(QLatin1String("name")).toString() : QString());
    // The names become one lower-case text so that a single search covers them all: "Illinois" and
    // "North-Central U.S." give "illinois | north-central u.s.", which holds "u.s." and makes the
    // plant native for a US user.
    const QString joined = names.join(QStringLiteral(" | ")).toLower();
    const bool isNative = m_userCountry == QLatin1String("US")
                              ? joined.contains(QLatin1String("u.s.")) ||
                                    joined.contains(QLatin1String("united states")) ||
                                    joined.contains(QLatin1String("america"))
                              : joined.contains(m_userCountry.toLower());
    return NativeOutcome::classified(isNative, NativeSource::trefle,
                                     isNative ? QStringLiteral("native") : QStringLiteral("introduced"));
}

NativeOutcome NativeClassifier::_classifyViaFloraApi(const QString& query) {
    // The key travels in a header and not in the query, so it is not part of the address.
    // floraUsable() has already made sure that there is one.
    HttpRequest request{
        .path = QStringLiteral("/plants"),
        .query = {{QStringLiteral("name"), query}, {QStringLiteral("limit"), QStringLiteral("1")}},
        .headers = {{"X-API-Key", m_floraKey.value_or(QString()).toUtf8()}}};
    const HttpResponse response = m_flora.send(request);
    if (!response.isOk())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    const QJsonDocument doc = response.json();
    if (!doc.isObject())
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    const QJsonValue data = doc.object().value(QLatin1String("data"));
    if (!data.isArray() || data.toArray().isEmpty() || !data.toArray().first().isObject())
        return NativeOutcome::of(NativeOutcomeKind::notFound);
    const QJsonValue isNative = data.toArray().first().toObject().value(QLatin1String("is_native"));
    // A missing or null flag is not a "no": it is reported as noDistribution, so no planting is
    // marked as introduced because of it.
    if (!isNative.isBool())
        return NativeOutcome::of(NativeOutcomeKind::noDistribution);
    return NativeOutcome::classified(isNative.toBool(), NativeSource::floraapi,
                                     isNative.toBool() ? QStringLiteral("native")
                                                       : QStringLiteral("introduced"));
}

// FloraAPI is consulted for US users only, and only with a key.
bool NativeClassifier::floraUsable() const {
    return m_userCountry == QLatin1String("US") && m_floraKey && !m_floraKey->isEmpty();
}

NativeOutcome NativeClassifier::_classify(const QString& query) {
    const NativeOutcome inat = _classifyViaInat(query);
    if (inat.isClassified())
        return inat;
    // Stays empty when Trefle is not asked, which the last line of this method tells apart from an
    // unsuccessful answer.
    std::optional<NativeOutcome> trefle;
    if (trefleUsable()) {
        trefle = _classifyViaTrefle(query);
        if (trefle->isClassified())
            return *trefle;
    }
    if (floraUsable()) {
        const NativeOutcome flora = _classifyViaFloraApi(query);
        // FloraAPI's noDistribution is returned as well, ahead of a weaker result from the
        // services before it.
        if (flora.isClassified() || flora.kind == NativeOutcomeKind::noDistribution)
            return flora;
    }
    // Knowing the plant without its distribution outranks a "not found" or an error from Trefle.
    if (inat.kind == NativeOutcomeKind::noDistribution)
        return inat;
    // Reached when iNaturalist did not find the plant or did not answer. If it found nothing and
    // Trefle had an error, the result is httpError, so the planting counts as unanswered rather
    // than unknown.
    return trefle ? *trefle : inat;
}

NativeOutcome NativeClassifier::_outcomeFor(const QString& query) {
    try {
        const bool hybrid = _looksHybrid(query);
        NativeOutcome outcome = _classify(query);
        if (worthGenusTry(outcome, hybrid, query)) {
            // The first word is taken as the genus, so "Acer rubrum var. drummondii" goes straight
            // to "Acer". Its result replaces the first one only if it is a verdict; otherwise the
            // answer for the full name stands.
            const NativeOutcome genus = _classify(query.section(QLatin1Char(' '), 0, 0));
            if (genus.isClassified())
                outcome = genus;
        }
        return outcome;
    } catch (...) {
        // Turns whatever escaped the services into an outcome, so one failing lookup does not stop
        // the run in classifyAll().
        return NativeOutcome::of(NativeOutcomeKind::httpError);
    }
}

NativeResolution NativeClassifier::resolveLatin(const QString& latinName) {
    const QString query = nativeLookupQuery(latinName);
    // The hybrid test looks at the same normalised query that is sent out, as it does in
    // classifyAll().
    const NativeOutcome outcome = demoteHybrid(_outcomeFor(query), _looksHybrid(query));
    // The flag stays unset in each of these cases; `failed` is true only when no answer came, so a
    // caller can tell "unknown" from "try again".
    if (!outcome.isClassified())
        return {.failed = outcome.kind == NativeOutcomeKind::httpError};
    return {outcome.establishment, outcome.native, outcome.source, false};
}

// Null means that the key was accepted; otherwise the text is a message for the user. The query
// itself does not matter, only the status does.
std::optional<QString> NativeClassifier::_selfTestTrefle() {
    try {
        const HttpResponse response = m_trefle.get(QStringLiteral("/plants/search"),
                                                   {{QStringLiteral("q"), QStringLiteral("Quercus alba")},
                                                    {QStringLiteral("token"), m_trefleToken}});
        if (response.status == 200)
            return std::nullopt;
        // classifyAll() recognises a refused key by the opening words "Trefle rejected" of this
        // message, so changing them here means changing the test there as well.
        if (response.status == 401 || response.status == 403)
            return QStringLiteral(
                       "Trefle rejected your API key (HTTP %1). Check Settings → API keys → Trefle and "
                       "re-paste it.")
                .arg(response.status);
        // Being rate-limited is reported but does not switch Trefle off, because the key itself
        // was not refused.
        if (response.status == 429)
            return QStringLiteral("Trefle rate-limited the request (HTTP 429). Try again in a minute.");
        return QStringLiteral("Trefle returned HTTP %1. The API may be down.").arg(response.status);
    } catch (const HttpError& e) {
        // The error names the address without its query, so the token stays out of the message.
        return QStringLiteral("Could not reach Trefle: ") + redactSecrets(QString::fromUtf8(e.what()));
    } catch (const std::exception&) {
        return QStringLiteral("Could not reach Trefle.");
    }
}

ClassifyReport NativeClassifier::classifyAll() {
    ClassifyReport report;
    // The test costs one request, so it is made once per run and only when there is a token.
    if (!m_trefleToken.isEmpty()) {
        report.trefleProblem = _selfTestTrefle();
        // A rejected key would fail for every planting; the run goes on without Trefle.
        if (report.trefleProblem && report.trefleProblem->startsWith(QLatin1String("Trefle rejected")))
            m_trefleRejected = true;
    }

    const auto owned = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""), ActivePropertyRepository(m_db).resolveReadOnly());
    const auto plantings = m_db.plantings().select(
        QStringLiteral("\"status\" = 'active' AND \"is_native\" IS NULL AND (") + owned.sql + u')',
        owned.binds);
    // The report goes back with zero counts, but it still carries a Trefle problem found above.
    if (plantings.empty())
        return report;
    // Varieties and crops are loaded whole up front, so the loop needs no query per planting to
    // find a name.
    QHash<QString, Variety> varieties;
    for (auto& v : m_db.varieties().all())
        varieties.insert(v.id, v);
    QHash<QString, Crop> crops;
    for (auto& c : m_db.crops().all())
        crops.insert(c.id, c);

    // Outcomes by lower-cased query: ten plantings of the same plant cost one lookup. They are
    // stored as they were before the hybrid rule.
    QHash<QString, NativeOutcome> seen;
    for (const Planting& planting : plantings) {
        const auto variety = varieties.constFind(planting.varietyId);
        // A planting whose variety no longer exists is passed over and appears in none of the
        // counts.
        if (variety == varieties.constEnd())
            continue;
        const auto crop = crops.constFind(variety->cropId);
        // The end iterator must not be dereferenced, so each use of the crop below depends on this
        // flag.
        const bool hasCrop = crop != crops.constEnd();
        // Keep this order in step with classifyPlantingNativeNow(), or the same planting could be
        // looked up under two different names.
        const auto name = firstNonEmpty({variety->latinName, hasCrop ? crop->latinName : std::nullopt,
                                         hasCrop && variety->name == QLatin1String("Unspecified")
                                             ? std::optional<QString>(crop->name)
                                             : std::nullopt,
                                         variety->name});
        if (!name)
            continue;
        const QString query = nativeLookupQuery(*name);
        const QString key = query.toLower();
        const bool hybrid = _looksHybrid(query);
        NativeOutcome outcome;
        if (const auto cached = seen.constFind(key); cached != seen.constEnd()) {
            outcome = *cached;
        } else {
            outcome = _outcomeFor(query);
            // A failed lookup is not remembered, so the next planting with the same name gets
            // another try instead of inheriting the failure.
            if (outcome.kind != NativeOutcomeKind::httpError)
                seen.insert(key, outcome);
        }
        outcome = demoteHybrid(outcome, hybrid);
        switch (outcome.kind) {
        case NativeOutcomeKind::classified:
            // Only a verdict is written; plantings with other outcomes keep their null flag and
            // come up again in a later run. Dereferencing the source is valid because every
            // verdict built here carries one.
            m_db.plantings().update(PlantingsCompanion{.isNative = outcome.native,
                                                       .nativeSource = *outcome.source,
                                                       .nativeEstablishment = outcome.establishment,
                                                       .updatedAt = Clock::now()},
                                    QStringLiteral("\"id\" = ?"), {planting.id});
            // The counts are per planting and not per name, so three plantings answered by one
            // lookup add three.
            ++report.classified;
            break;
        case NativeOutcomeKind::notFound:
            ++report.notFound;
            break;
        case NativeOutcomeKind::noDistribution:
            ++report.noDistribution;
            break;
        case NativeOutcomeKind::httpError:
            ++report.httpError;
            break;
        }
    }
    return report;
}

} // namespace vd
