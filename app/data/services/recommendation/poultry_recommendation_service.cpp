#include "data/services/recommendation/poultry_recommendation_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/breeds_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "platform/clock.h"

#include <QHash>

namespace vd {

PoultryRecInput PoultryRecommendationService::gather(const QString& kind,
                                                     const std::optional<QString>& propertyId) {
    return m_db.transaction([&] {
        PoultryRecInput in;
        QHash<QString, std::size_t> byId;
        for (const Breed& breed :
             m_db.breeds().select(QStringLiteral("\"kind\" = ?"), {kind}, QStringLiteral("rowid"))) {
            byId.insert(breed.id, in.breeds.size());
            in.breeds.push_back(PoultryBreedFacts{.id = breed.id,
                                                  .name = breed.name,
                                                  .purpose = breed.purpose,
                                                  .eggColorGroup = breed.eggColorGroup,
                                                  .eggsPerYearMin = breed.eggsPerYearMin,
                                                  .eggsPerYearMax = breed.eggsPerYearMax,
                                                  .temperamentGroup = breed.temperamentGroup,
                                                  .heritage = breed.heritage,
                                                  .conservationStatus = breed.conservationStatus,
                                                  .weightHenLbs = breed.weightHenLbs,
                                                  .blurb = breed.blurb,
                                                  .sourceName = breed.sourceName});
        }
        // The breeds of the active place's birds (and those of flocks of no place).
        const auto owned =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("f.\"property_id\""), propertyId);
        for (const auto& row :
             m_db.select(QStringLiteral("SELECT DISTINCT b.\"breed_id\" AS breed FROM \"birds\" b JOIN "
                                        "\"flocks\" f ON f.\"id\" = b.\"flock_id\" WHERE b.\"status\" = "
                                        "'active' AND b.\"breed_id\" IS NOT NULL AND (") +
                             owned.sql + u')',
                         owned.binds)) {
            const auto found = byId.constFind(row.text(QStringLiteral("breed")));
            if (found == byId.constEnd())
                continue;
            const PoultryBreedFacts& b = in.breeds[*found];
            if (b.eggColorGroup)
                in.flockEggColors.insert(b.eggColorGroup->toLower());
            if (b.temperamentGroup)
                in.flockTemperaments.insert(b.temperamentGroup->toLower());
        }
        in.prefs = loadPrefs();
        return in;
    });
}

std::vector<RecResult> PoultryRecommendationService::recommend(const QString& kind,
                                                               const std::optional<QString>& propertyId,
                                                               int limit) {
    return PoultryRecommender().rank(gather(kind, propertyId), limit);
}

PoultryPrefsData PoultryRecommendationService::loadPrefs() {
    const auto row = m_db.recommendationPrefs().selectOne(QStringLiteral("\"domain\" = ?"),
                                                          {QString::fromLatin1(kDomain)});
    return PoultryPrefsData::fromJson(row ? std::optional<QString>(row->prefsJson) : std::nullopt);
}

void PoultryRecommendationService::savePrefs(const PoultryPrefsData& prefs) {
    m_db.transaction([&] {
        PoultryPrefsData next = loadPrefs();
        next.purpose = prefs.purpose;
        next.wantCalm = prefs.wantCalm;
        next.wantHeritage = prefs.wantHeritage;
        if (prefs.extras.is_object())
            for (const auto& [key, value] : prefs.extras.items())
                next.extras[key] = value;
        m_db.recommendationPrefs().insertOnConflictUpdate(
            RecommendationPrefsCompanion{.domain = QString::fromLatin1(kDomain),
                                         .prefsJson = QString::fromStdString(next.toJson().dump()),
                                         .updatedAt = Clock::now()});
    });
}

} // namespace vd
