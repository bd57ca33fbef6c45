#include "data/tables/reminder_suppressions_table.h"

namespace vd {

VD_DEFINE_TABLE(ReminderSuppressions, ReminderSuppression, VD_REMINDER_SUPPRESSIONS_COLUMNS,
                "reminder_suppressions", VD_KEY("dedupe_key"), VD_NO_UNIQUE)

} // namespace vd
