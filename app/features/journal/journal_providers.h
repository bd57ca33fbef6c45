#pragma once

#include "data/services/journal/journal_service.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Every journal entry, the latest day first.
extern const StreamProvider<std::vector<JournalEntry>> journalEntriesProvider;

} // namespace vd
