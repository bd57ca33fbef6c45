#include "features/journal/journal_providers.h"

#include "data/services/journal/public/journal_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<std::vector<JournalEntry>>
    journalEntriesProvider(QStringLiteral("journalEntriesProvider"),
                           [](Ref& ref) { return ref.watch(faceProvider<JournalApi>())->watchEntries(); });

} // namespace vd
