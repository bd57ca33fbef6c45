#pragma once

#include "data/services/journal/public/journal_api.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Every journal entry, the latest day first.
extern const StreamProvider<std::vector<JournalEntry>> journalEntriesProvider;

} // namespace vd
