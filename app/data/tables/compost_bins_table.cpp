#include "data/tables/compost_bins_table.h"

namespace vd {

VD_DEFINE_TABLE(CompostBins, CompostBin, VD_COMPOST_BINS_COLUMNS, "compost_bins", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
