#include "features/journal/journal_providers.h"

#include "data/api/apis.h"
#include "data/services/journal/public/journal_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<std::vector<JournalEntry>>
    journalEntriesProvider(QStringLiteral("journalEntriesProvider"),
                           [](Ref& ref) { return ref.watch(apisProvider)->journal->watchEntries(); });

} // namespace vd
