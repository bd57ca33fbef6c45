#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// A poultry kind of the breed catalogue: its key in the `kind` column of `breeds`.
struct PoultryBreedKind {
    QString key;
    std::optional<PoultryKind> birdKind; // none for kinds a bird record cannot take (pheasant)
};

// The catalogue's kinds, in the order the finder, the catalogue menu and the guide list them.
const std::vector<PoultryBreedKind>& poultryBreedKinds();
// A bird kind's catalogue key ("guinea" for guineaFowl); none for other, which has no catalogue.
std::optional<QString> breedCatalogueKey(PoultryKind kind);
// The bird kind of a catalogue key; none for a key no bird kind uses.
std::optional<PoultryKind> poultryKindOfBreedKey(const QString& key);

} // namespace vd
