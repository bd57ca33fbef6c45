#pragma once

#include "data/rows/reminders_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Reminders, Reminder, VD_REMINDERS_COLUMNS)

} // namespace vd
