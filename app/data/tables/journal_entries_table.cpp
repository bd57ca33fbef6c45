#include "data/tables/journal_entries_table.h"

namespace vd {

VD_DEFINE_TABLE(JournalEntries, JournalEntry, VD_JOURNAL_ENTRIES_COLUMNS, "journal_entries", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
