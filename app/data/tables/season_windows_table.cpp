#include "data/tables/season_windows_table.h"

namespace vd {

VD_DEFINE_TABLE(SeasonWindows, SeasonWindowRow, VD_SEASON_WINDOWS_COLUMNS, "season_windows", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
