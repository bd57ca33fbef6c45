#include "data/services/plants/public/planting_candidate.h"

namespace vd {

namespace {
std::optional<QString> iconicTaxonOf(const InatObservation& o) {
    if (!o.iconicTaxon || o.iconicTaxon->trimmed().isEmpty())
        return std::nullopt;
    return o.iconicTaxon->trimmed().toLower();
}
} // namespace

bool PlantingCandidateRules::isGrowable(const InatObservation& o) {
    const auto taxon = iconicTaxonOf(o);
    return !taxon || *taxon == QLatin1String("plantae") || *taxon == QLatin1String("fungi");
}

PlantUse PlantingCandidateRules::plantUseFor(const InatObservation& o) {
    const auto taxon = iconicTaxonOf(o);
    if (!taxon)
        return PlantUse::other;
    return *taxon == QLatin1String("fungi") ? PlantUse::mushroom : PlantUse::vegetable;
}

} // namespace vd
