#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Muted reminder keys: the rule engine does not make their reminders again.
#define VD_REMINDER_SUPPRESSIONS_COLUMNS(C)                                                                  \
    C(dedupeKey, "dedupe_key", vd::Text, vd::NotNull, "", "", 60)                                            \
    C(suppressedAt, "suppressed_at", vd::DateTime, vd::NotNull, VD_NOW, "", 60)                              \
    C(reason, "reason", vd::Text, vd::Nullable, "", "", 60)

VD_DECLARE_ROW(ReminderSuppressions, ReminderSuppression, VD_REMINDER_SUPPRESSIONS_COLUMNS)
VD_DECLARE_TABLE(ReminderSuppressions, ReminderSuppression, VD_REMINDER_SUPPRESSIONS_COLUMNS)

} // namespace vd
