#pragma once

#include "data/services/animals/public/breeding_records_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(BreedingRecords, BreedingRecord, VD_BREEDING_RECORDS_COLUMNS)

} // namespace vd
