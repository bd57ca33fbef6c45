#include "data/tables/incubation_batches_table.h"

namespace vd {

VD_DEFINE_TABLE(IncubationBatches, IncubationBatch, VD_INCUBATION_BATCHES_COLUMNS, "incubation_batches",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
