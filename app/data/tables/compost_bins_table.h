#pragma once

#include "data/services/compost/public/compost_bins_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(CompostBins, CompostBin, VD_COMPOST_BINS_COLUMNS)

} // namespace vd
