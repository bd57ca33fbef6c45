#pragma once

#include "data/services/apiary/public/treatments_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Treatments, Treatment, VD_TREATMENTS_COLUMNS)

} // namespace vd
