#pragma once

#include "data/services/advisories/public/disease_catalog_entry.h"

#include <vector>

namespace vd {

// The catalogue's content, built once by diseaseCatalogue().
std::vector<DiseaseCatalogEntry> buildDiseaseCatalogue();

} // namespace vd
