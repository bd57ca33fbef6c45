#pragma once

#include "data/services/animals/public/poultry_breed.h"
#include "data/services/animals/public/poultry_records.h"
#include "shared/providers/providers.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The poultry breed catalogue, live, for the breed screens and the bird forms.
extern const StreamProvider<std::vector<Breed>> allBreedsProvider;
// A catalogue kind's breeds ("chicken", "guinea", …), by name.
extern const Family<StreamProvider<std::vector<Breed>>, QString> breedsForKindProvider;
extern const Family<StreamProvider<std::optional<Breed>>, QString> breedByIdProvider;
// The breed a typed name means: exact in any case first, then ignoring spaces and punctuation.
extern const Family<StreamProvider<std::optional<Breed>>, QString> breedByNameProvider;

// The birds naming one bird as mother or father, most recently acquired first, live.
extern const Family<StreamProvider<std::vector<Bird>>, QString> pedigreeBirdOffspringProvider;

} // namespace vd
