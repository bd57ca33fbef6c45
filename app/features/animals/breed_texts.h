#pragma once

#include "data/services/animals/breed_catalogue.h"

#include <QString>

namespace vd {

// The words of the breed screens, from catalogue rows (pure, for the views and their tests).
namespace BreedTexts {

// "Egg layer · 250–300 brown eggs/yr · calm"; the origin when no part applies, else empty.
QString subtitle(const Breed& breed);
// The catalogue kind's plural label ("Guinea fowl"); the key itself for one it does not know.
QString kindLabel(const QString& key);

} // namespace BreedTexts

} // namespace vd
