/*
 * Collects what the livestock ranking needs and passes it to LivestockRecommender. gather reads
 * the breed catalogue, the animals kept, the place's outline and the saved preferences in one
 * transaction, so they describe the same moment; recommend then ranks that snapshot outside it.
 * JSON columns are read tolerantly: text that does not parse counts as absent instead of failing
 * the whole recommendation.
 */
#include "data/services/recommendation/livestock_recommendation_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/livestock_breeds_table.h"
#include "data/tables/livestock_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

std::optional<nlohmann::ordered_json> livestockDetailsOf(const std::optional<QString>& json) {
    if (!json || json->isEmpty())
        return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so the
    // check below covers both broken text and valid JSON of another shape.
    auto parsed = nlohmann::ordered_json::parse(json->toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

std::optional<QString> adaptationFrom(const std::optional<nlohmann::ordered_json>& details) {
    if (!details)
        return std::nullopt;
    const auto facts = details->find("facts");
    if (facts == details->end() || !facts->is_object())
        return std::nullopt;
    // The named facts are tried in this order, and a blank or non-text one falls through to the
    // next: an empty "adaptation" beside "hardiness": "Very hardy" gives "Very hardy".
    for (const char* key : {"adaptation", "hardiness", "climate"})
        if (const auto v = facts->find(key); v != facts->end() && v->is_string())
            if (const QString text = QString::fromStdString(v->get<std::string>()).trimmed(); !text.isEmpty())
                return text;
    // Failing those, the first fact whose text mentions one of the words is taken whole.
    // ordered_json keeps the order of the document, so "first" means first as written, not
    // alphabetically.
    for (auto it = facts->begin(); it != facts->end(); ++it) {
        if (!it->is_string())
            continue;
        const QString text = QString::fromStdString(it->get<std::string>());
        const QString lower = text.toLower();
        for (const char* word : {"heat", "cold", "hardy", "adapt"})
            if (lower.contains(QLatin1String(word)))
                return text.trimmed();
    }
    return std::nullopt;
}

std::optional<QString> primarySourceFrom(const std::optional<nlohmann::ordered_json>& details) {
    if (!details)
        return std::nullopt;
    // Only the first source is considered; if it has no text name, later ones are not tried.
    const auto sources = details->find("sources");
    if (sources == details->end() || !sources->is_array() || sources->empty() ||
        !sources->front().is_object())
        return std::nullopt;
    const auto name = sources->front().find("name");
    if (name == sources->front().end() || !name->is_string())
        return std::nullopt;
    return QString::fromStdString(name->get<std::string>());
}

} // namespace

std::optional<double> outlineAcres(const std::optional<QString>& polygonJson) {
    if (!polygonJson || polygonJson->isEmpty())
        return std::nullopt;
    const auto parsed = nlohmann::json::parse(polygonJson->toStdString(), nullptr, false);
    if (!parsed.is_array())
        return std::nullopt;
    std::vector<std::pair<double, double>> points;
    for (const auto& element : parsed) {
        // An entry that is no pair is skipped, but a pair with a non-numeric coordinate voids the
        // whole outline. So [[1,2],[3],[4,5],[6,7]] still leaves three points to measure.
        if (!element.is_array() || element.size() < 2)
            continue;
        if (!element[0].is_number() || !element[1].is_number())
            return std::nullopt;
        points.emplace_back(element[0].get<double>(), element[1].get<double>());
    }
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return std::nullopt;
    const double acres = polygonAreaAcres(points);
    // A degenerate outline, such as points on one line, counts as unknown and not as zero acres.
    return acres > 0 ? std::optional(acres) : std::nullopt;
}

LivestockRecInput LivestockRecommendationService::gather(const std::optional<QString>& place) {
    return m_db.transaction([&] {
        LivestockRecInput in;
        for (const LivestockBreed& breed : m_db.livestockBreeds().select({}, {}, QStringLiteral("rowid"))) {
            // Purposes are lower-cased here for the per-kind set, while the breed's own entry
            // below keeps the catalogue's spelling. A breed without a purpose adds nothing to the
            // set.
            if (breed.purpose)
                in.purposesByKind[breed.kind].insert(breed.purpose->toLower());
            const auto details = livestockDetailsOf(breed.detailsJson);
            in.breeds.push_back(LivestockBreedFacts{.id = breed.id,
                                                    .kind = breed.kind,
                                                    .name = breed.name,
                                                    .purpose = breed.purpose,
                                                    .sizeClass = breed.sizeClass,
                                                    .temperament = breed.temperament,
                                                    .heritage = breed.heritage,
                                                    .conservationStatus = breed.conservationStatus,
                                                    .blurb = breed.blurb,
                                                    .adaptation = adaptationFrom(details),
                                                    .primarySource = primarySourceFrom(details)});
        }
        // The active place's animals and outline, as the livestock list shows them.
        const auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), place);
        // The brackets around the ownership condition make the active status apply to all of it,
        // even if it contains an OR.
        for (const LivestockData& animal : m_db.livestock().select(
                 QStringLiteral("\"status\" = 'active' AND (") + owned.sql + u')', owned.binds)) {
            in.kindsKept.insert(enumName(animal.kind));
            // Catalogues file cattle under "cow" or "cattle".
            if (animal.kind == LivestockKind::cow)
                in.kindsKept.insert(QStringLiteral("cattle"));
            if (animal.purpose) {
                in.purposesKept.insert(enumName(*animal.purpose));
                // A dual-purpose animal is recorded under three words, "dual" (its enum name),
                // "meat" and "dairy", so a breed listed under just one of them can still be
                // matched.
                if (*animal.purpose == LivestockPurpose::dual) {
                    in.purposesKept.insert(QStringLiteral("meat"));
                    in.purposesKept.insert(QStringLiteral("dairy"));
                }
            }
        }
        // Without a place, or when its row is gone, acreage and land word keep their defaults and
        // the ranking still runs.
        if (place)
            if (const auto property = m_db.properties().findById(*place)) {
                in.usableAcres = outlineAcres(property->polygonJson);
                in.landWord = enumName(property->kind);
            }
        // loadPrefs opens no transaction of its own, so here it reads within this one.
        in.prefs = loadPrefs();
        return in;
    });
}

std::vector<LivestockKindRec>
LivestockRecommendationService::recommend(const std::optional<QString>& propertyId) {
    return LivestockRecommender().rank(gather(propertyId));
}

LivestockPrefsData LivestockRecommendationService::loadPrefs() {
    const auto row = m_db.recommendationPrefs().selectOne(QStringLiteral("\"domain\" = ?"),
                                                          {QString::fromLatin1(kDomain)});
    // No saved row is passed on as nullopt, leaving fromJson to supply the preferences for a first
    // use.
    return LivestockPrefsData::fromJson(row ? std::optional<QString>(row->prefsJson) : std::nullopt);
}

void LivestockRecommendationService::savePrefs(const LivestockPrefsData& prefs) {
    m_db.transaction([&] {
        // Starting from the stored preferences keeps extras the caller did not send: stored {a: 1,
        // b: 2} with incoming {b: 3} becomes {a: 1, b: 3}. Leaving a key out therefore does not
        // remove it. Load and write share the transaction, so no other save can slip in between
        // and be lost.
        LivestockPrefsData next = loadPrefs();
        next.purpose = prefs.purpose;
        next.wantHeritage = prefs.wantHeritage;
        next.smallholder = prefs.smallholder;
        if (prefs.extras.is_object())
            for (const auto& [key, value] : prefs.extras.items())
                next.extras[key] = value;
        // The row is keyed by domain, so the first save inserts it and later ones replace its
        // JSON.
        m_db.recommendationPrefs().insertOnConflictUpdate(
            RecommendationPrefsCompanion{.domain = QString::fromLatin1(kDomain),
                                         .prefsJson = QString::fromStdString(next.toJson().dump()),
                                         .updatedAt = Clock::now()});
    });
}

} // namespace vd
