#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_REMINDER_SUPPRESSIONS_COLUMNS(C) \
    C(dedupeKey, "dedupe_key", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(ReminderSuppressions, ReminderSuppression, VD_REMINDER_SUPPRESSIONS_COLUMNS)

} // namespace vd
