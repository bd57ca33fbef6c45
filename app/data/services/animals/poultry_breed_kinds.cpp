#include "data/services/animals/public/poultry_breed_kinds.h"

#include <algorithm>

namespace vd {

const std::vector<PoultryBreedKind>& poultryBreedKinds() {
    static const std::vector<PoultryBreedKind> kinds{
        {QStringLiteral("chicken"), PoultryKind::chicken},   {QStringLiteral("duck"), PoultryKind::duck},
        {QStringLiteral("goose"), PoultryKind::goose},       {QStringLiteral("turkey"), PoultryKind::turkey},
        {QStringLiteral("guinea"), PoultryKind::guineaFowl}, {QStringLiteral("quail"), PoultryKind::quail},
        {QStringLiteral("pheasant"), std::nullopt},
    };
    return kinds;
}

std::optional<QString> breedCatalogueKey(PoultryKind kind) {
    const auto& kinds = poultryBreedKinds();
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [kind](const auto& k) { return k.birdKind == kind; });
    return it == kinds.end() ? std::nullopt : std::optional<QString>(it->key);
}

std::optional<PoultryKind> poultryKindOfBreedKey(const QString& key) {
    const auto& kinds = poultryBreedKinds();
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.key == key; });
    return it == kinds.end() ? std::nullopt : it->birdKind;
}

} // namespace vd
