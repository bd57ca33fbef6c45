#include "features/settings/settings_providers.h"

#include "data/db/garden_database.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/locations/archived_locations.h"
#include "shared/providers/app_providers.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

const StreamProvider<int> settingsArchivedCountProvider(
    QStringLiteral("settingsArchivedCountProvider"),
    [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<int>({QStringLiteral("properties")},
                              [db] { return ArchivedLocations(*db).count(); });
    },
    Lifetime::autoDispose);

const StreamProvider<std::optional<StoredSeasonModels>> settingsSeasonWindowProvider(
    QStringLiteral("settingsSeasonWindowProvider"),
    [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        // The active place's id lives in the key-value cache.
        return db->watch<std::optional<StoredSeasonModels>>(
            {QStringLiteral("season_windows"), QStringLiteral("properties"), QStringLiteral("kv_cache")},
            [db] { return PreferenceMutator(*db).storedSeasonWindow(); });
    },
    Lifetime::autoDispose);

const FutureProvider<std::map<ApiProvider, bool>> apiKeyPresenceProvider(
    QStringLiteral("apiKeyPresenceProvider"),
    [](Ref&) { return QtConcurrent::run([] { return ApiKeyStorage().presence(); }); }, Lifetime::autoDispose);

} // namespace vd
