#include "data/tables/finance_entries_table.h"

namespace vd {

VD_DEFINE_TABLE(FinanceEntries, FinanceEntry, VD_FINANCE_ENTRIES_COLUMNS, "finance_entries", VD_KEY("id"),
                VD_NO_UNIQUE, VD_CHANGE_KEY("id"))

FinanceEntriesCompanion copyWith(const FinanceEntriesCompanion& values,
                                 const FinanceEntriesCompanion& changes) {
    VD_VALUES_COPY_WITH(VD_FINANCE_ENTRIES_COLUMNS)
}

} // namespace vd
