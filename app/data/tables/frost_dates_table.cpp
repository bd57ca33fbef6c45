#include "data/tables/frost_dates_table.h"

namespace vd {

VD_DEFINE_TABLE(FrostDates, FrostDate, VD_FROST_DATES_COLUMNS, "frost_dates", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
