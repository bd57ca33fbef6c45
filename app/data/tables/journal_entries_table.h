#pragma once

#include "data/services/journal/public/journal_entries_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(JournalEntries, JournalEntry, VD_JOURNAL_ENTRIES_COLUMNS)

} // namespace vd
