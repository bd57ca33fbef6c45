#pragma once

#include "data/services/finance/public/finance_entries_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FinanceEntries, FinanceEntry, VD_FINANCE_ENTRIES_COLUMNS)

} // namespace vd
