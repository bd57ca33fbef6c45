#pragma once

#include "data/services/settings/public/frost_dates_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FrostDates, FrostDate, VD_FROST_DATES_COLUMNS)

} // namespace vd
