#pragma once

#include "data/services/animals/public/poultry_breed.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The words of the breed screens, from catalogue rows (pure, for the views and their tests).
namespace BreedTexts {

// "Egg layer · 250–300 brown eggs/yr · calm"; the origin when no part applies, else empty.
QString subtitle(const Breed& breed);
// The catalogue kind's plural label ("Guinea fowl"); the key itself for one it does not know.
QString kindLabel(const QString& key);
// The purpose tag of the detail page: the four known words by name, any other as stored.
QString purposeTag(const QString& purpose);
// "250–300 (estimate)", "~150 (estimate)"; none without a minimum.
std::optional<QString> eggRange(const Breed& breed);
// "Recognized (1874)", "Recognized", "Not recognized"; none when the catalogue does not say.
std::optional<QString> apaText(const Breed& breed);
// The kinds present among `breeds`, lower-cased, in the catalogue's order: "chickens, ducks &
// geese"; "poultry" when none of them is a known kind (unknown kinds are never named).
QString kindsSentence(const std::vector<Breed>& breeds);

} // namespace BreedTexts

} // namespace vd
