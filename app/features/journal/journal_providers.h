#pragma once

#include "data/tables/journal_entries_table.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Every journal entry, the latest day first.
extern const StreamProvider<std::vector<JournalEntry>> journalEntriesProvider;

} // namespace vd
