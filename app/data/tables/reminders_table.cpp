#include "data/tables/reminders_table.h"

namespace vd {

VD_DEFINE_TABLE(Reminders, Reminder, VD_REMINDERS_COLUMNS, "reminders", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("id"))

} // namespace vd
