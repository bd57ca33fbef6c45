#pragma once

#include "data/services/animals/public/incubation_batches_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(IncubationBatches, IncubationBatch, VD_INCUBATION_BATCHES_COLUMNS)

} // namespace vd
