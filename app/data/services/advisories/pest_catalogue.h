#pragma once

#include "data/services/advisories/public/pest_catalog_entry.h"

#include <vector>

namespace vd {

// The 63 pests known by iNaturalist taxon, in catalogue order.
const std::vector<PestCatalogEntry>& pestCatalogue();
// The entry of a taxon, or none.
const PestCatalogEntry* findPestByTaxon(qint64 taxonId);

} // namespace vd
