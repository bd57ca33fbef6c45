#include "data/tables/breeding_records_table.h"

namespace vd {

VD_DEFINE_TABLE(BreedingRecords, BreedingRecord, VD_BREEDING_RECORDS_COLUMNS, "breeding_records",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
