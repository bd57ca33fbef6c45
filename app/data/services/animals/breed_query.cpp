/*
 * Decides whether a breed passes a set of optional filters. The tests run one after another and
 * the first failure rejects the breed; an unset filter is skipped, except that a bantam-only breed
 * needs bantamFriendly to get through.
 */
#include "data/services/animals/public/breed_query.h"

namespace vd {

namespace {

// "blue or green" overlaps both single colours in either direction: wanting blue accepts that
// group and wanting that group accepts blue, but blue does not match green. A breed without a
// group fails.
bool breedColourMatches(const QString& wanted, const std::optional<QString>& group) {
    if (!group)
        return false;
    if (*group == wanted)
        return true;
    const QString either = QStringLiteral("blue or green");
    if (wanted == either)
        return *group == QLatin1String("blue") || *group == QLatin1String("green");
    if (wanted == QLatin1String("blue") || wanted == QLatin1String("green"))
        return *group == either;
    return false;
}

} // namespace

const BreedQuery& BreedQuery::empty() {
    static const BreedQuery none;
    return none;
}

bool BreedQuery::isActive() const {
    return eggColorGroup || minEggsPerYear || purpose || temperament || broody || size || heritageOnly ||
           bantamFriendly;
}

bool BreedQuery::matches(const Breed& breed) const {
    if (breed.bantamOnly && !bantamFriendly)
        return false;
    if (eggColorGroup && !breedColourMatches(*eggColorGroup, breed.eggColorGroup))
        return false;
    if (minEggsPerYear) {
        // The upper figure counts when there is one, so 180 to 250 eggs passes a minimum of 200.
        // With neither figure the breed fails.
        const auto figure = breed.eggsPerYearMax ? breed.eggsPerYearMax : breed.eggsPerYearMin;
        if (!figure || *figure < *minEggsPerYear)
            return false;
    }
    if (purpose && breed.purpose != purpose)
        return false;
    if (temperament && breed.temperamentGroup != temperament)
        return false;
    if (broody == QStringLiteral("often") && breed.broodyGroup != QStringLiteral("often"))
        return false;
    if (broody == QStringLiteral("rarely") && breed.broodyGroup != QStringLiteral("rarely") &&
        breed.broodyGroup != QStringLiteral("sometimes"))
        return false;
    if (size && breed.sizeGroup != size)
        return false;
    if (heritageOnly && !breed.heritage)
        return false;
    return true;
}

} // namespace vd
