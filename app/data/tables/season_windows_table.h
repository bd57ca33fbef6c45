#pragma once

#include "data/services/locations/public/season_windows_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(SeasonWindows, SeasonWindowRow, VD_SEASON_WINDOWS_COLUMNS)

} // namespace vd
